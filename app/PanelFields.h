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
};

inline constexpr std::array<TPanelFieldInfo, PanelFieldCount> PanelFields{{
    {"EditI1", "i1", "Projection, i' first component", "-0.6"},
    {"EditI2", "i2", "Projection, i' second component", "-0.6"},
    {"EditJ1", "j1", "Projection, j' first component", "1"},
    {"EditJ2", "j2", "Projection, j' second component", "0"},
    {"EditK1", "k1", "Projection, k' first component", "0"},
    {"EditK2", "k2", "Projection, k' second component", "1"},
    {"EditX1", "x1", "2D Scale, left x", "-5"},
    {"EditX2", "x2", "2D Scale, right x", "5"},
    {"EditY1", "y1", "2D Scale, bottom y", "-2.3"},
    {"EditY2", "y2", "2D Scale, top y", "2.3"},
    {"EditBoundX1", "bx1", "Surface Boundary, lower x", "-2.5"},
    {"EditBoundX2", "bx2", "Surface Boundary, upper x", "2.5"},
    {"EditBoundY1", "by1", "Surface Boundary, lower y", "-2.5"},
    {"EditBoundY2", "by2", "Surface Boundary, upper y", "2.5"},
    {"EditRov", "formula", "f(x,y)", "exp(-x^2-y^2)"},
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
