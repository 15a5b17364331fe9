// Save Picture of the view window to SVG and PDF, after a Start, on Qt's offscreen platform. The
// test program lies beside the modules, where the program finds them.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QString>

#include <filesystem>
#include <string>

#include "GuiTestSupport.h"
#include "TestFiles.h"
#include "VectorRasterCheck.h"
#include "window/ControlPanel.h"

using namespace surfplot;
using namespace surfplot::testing_gui;
using namespace surfplot::testing_vector;
namespace fs = std::filesystem;
using surfplot::testing_files::TTempFolder;

namespace {

class SaveVectorPicture : public testing::Test {
protected:
    void SetUp() override { panel_.show(); }

    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    TControl_Panel panel_;
    TTempFolder folder_{"surfplot-vector-save"};
};

// The picture of the last Start, as the view window shows it, whole or as far as it got.
TEST_F(SaveVectorPicture, WritesTheShownSurfaceAsSvgOrPdf)
{
    const struct {
        const char* Name;
        const char* Formula;
        std::size_t Boxes;
    } rows[] = {
        {"saddle", "(x^2-y^2)/5", 0},
        {"partial", "1/x", 1},  // the message box, answered
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        panel_.Edit(TPanelField::Formula)->setText(QString::fromLatin1(row.Formula));
        {
            TBoxAnswerer answerer;
            panel_.Plocha();
            EXPECT_EQ(answerer.Boxes.size(), row.Boxes);
        }
        const QImage shown = ImageOfRaster(panel_.Draw3D->View.Image);
        for (const std::string extension : {".svg", ".pdf"}) {
            const std::string path = PathOf(row.Name + extension);
            SCOPED_TRACE(path);
            TBoxAnswerer answerer;
            EXPECT_TRUE(panel_.Draw3D->SavePicture(QString::fromStdString(path)));
            EXPECT_TRUE(answerer.Boxes.empty());
            ExpectWellFormedVectorFile(path);
            ExpectSameLines(path, shown);
        }
    }
}

TEST_F(SaveVectorPicture, AFailureShowsTheFileInTheErrorBox)
{
    const std::string path = PathOf("no-such-folder/picture.svg");
    TBoxAnswerer answerer;
    EXPECT_FALSE(panel_.Draw3D->SavePicture(QString::fromStdString(path)));
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    EXPECT_EQ(answerer.Boxes[0].Text, "Cannot write '" + path + "': No such file or directory");
}

}  // namespace
