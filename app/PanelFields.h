#pragma once
// The fields of the control panel: their names, the options that stand for them on the command
// line, the captions that messages use, and the texts they hold at start.

#include <array>
#include <string>
#include <string_view>

namespace surfplot {

enum class TPanelField {
    I1, I2, J1, J2, K1, K2,                  // the images i', j', k' of the unit vectors
    X1, X2, Y1, Y2,                          // the 2-D world window
    BoundX1, BoundX2, BoundY1, BoundY2,      // the surface boundary
    Formula,
};

inline constexpr int PanelFieldCount = 15;
inline constexpr int NumericFieldCount = 14;

struct TPanelFieldInfo {
    std::string_view EditName;     // the edit on the panel
    std::string_view Option;       // --option of surfplot --render
    std::string_view Caption;      // the field as the panel shows it, for messages
    std::string_view DefaultText;
    std::string_view Meaning;      // a short gloss, for help texts and tooltips
};

inline constexpr std::array<TPanelFieldInfo, PanelFieldCount> PanelFields{{
    {"EditI1", "i1", "Projection, i' first component", "-0.6", "image i' of the x axis, horizontal part"},
    {"EditI2", "i2", "Projection, i' second component", "-0.6", "image i' of the x axis, vertical part"},
    {"EditJ1", "j1", "Projection, j' first component", "1", "image j' of the y axis, horizontal part"},
    {"EditJ2", "j2", "Projection, j' second component", "0", "image j' of the y axis, vertical part"},
    {"EditK1", "k1", "Projection, k' first component", "0", "image k' of the z axis, horizontal part"},
    {"EditK2", "k2", "Projection, k' second component", "1", "image k' of the z axis, vertical part"},
    {"EditX1", "x1", "2D Scale, left x", "-5", "world x at the picture's left edge"},
    {"EditX2", "x2", "2D Scale, right x", "5", "world x at the picture's right edge"},
    {"EditY1", "y1", "2D Scale, bottom y", "-2.3", "world y at the picture's bottom edge"},
    {"EditY2", "y2", "2D Scale, top y", "2.3", "world y at the picture's top edge"},
    {"EditBoundX1", "bx1", "Surface Boundary, lower x", "-2.5", "lowest x of the surface"},
    {"EditBoundX2", "bx2", "Surface Boundary, upper x", "2.5", "highest x of the surface"},
    {"EditBoundY1", "by1", "Surface Boundary, lower y", "-2.5", "lowest y of the surface"},
    {"EditBoundY2", "by2", "Surface Boundary, upper y", "2.5", "highest y of the surface"},
    {"EditRov", "formula", "f(x,y)", "exp(-x^2-y^2)", "the function z = f(x, y)"},
}};

inline const TPanelFieldInfo& InfoOf(TPanelField field) { return PanelFields[static_cast<int>(field)]; }

// The texts of all fields, indexed by TPanelField.
class TPanelTexts {
public:
    // The texts a fresh panel holds.
    TPanelTexts();

    std::string& operator[](TPanelField field) { return texts_[static_cast<int>(field)]; }
    const std::string& operator[](TPanelField field) const { return texts_[static_cast<int>(field)]; }

private:
    std::array<std::string, PanelFieldCount> texts_;
};

}  // namespace surfplot
