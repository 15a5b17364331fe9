/*
 * Fills a read-only two-column table with one row per entry from ViewKeys(), key text on the left
 * and its action on the right, then sets the table's minimum size so that every row and both
 * columns show without scrolling.
 */
#include "window/KeysWindow.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ViewKeys.h"

namespace surfplot {

namespace {

// The length is passed explicitly because a string_view's data need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TKeysWindow::TKeysWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KeysWindow"));
    setWindowTitle(QStringLiteral("Keys and Mouse"));
    const auto keys = ViewKeys();
    auto* table = new QTableWidget(static_cast<int>(keys.size()), 2, this);
    table->setHorizontalHeaderLabels({QStringLiteral("Key or mouse"), QStringLiteral("Does")});
    table->verticalHeader()->hide();
    // Edits, selection and focus are all turned off, so the table only displays.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(Text(keys[row].Keys)));
        table->setItem(row, 1, new QTableWidgetItem(Text(keys[row].Does)));
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Set after the columns are sized to their contents, so any extra width goes to the second
    // column.
    table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    // Every row shows without scrolling.
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row) height += table->rowHeight(row);
    // For example, columns 120 and 200 pixels wide with a 1-pixel frame give 322.
    const int width = table->columnWidth(0) + table->columnWidth(1) + 2 * table->frameWidth();
    table->setMinimumSize(width, height);
}

}  // namespace surfplot
