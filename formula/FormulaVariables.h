#pragma once
// The values of the formula's variables: the point's x and y, and the letters K, N, R, S, T and Z,
// which nothing sets: they always read 0.

namespace surfplot {

struct TFormulaVariables {
    double CurrentX = 0.0;
    double CurrentY = 0.0;
    double ParamK = 0.0;
    double ParamN = 0.0;
    double ParamR = 0.0;
    double ParamS = 0.0;
    double ParamT = 0.0;
    double ParamZ = 0.0;
};

}  // namespace surfplot
