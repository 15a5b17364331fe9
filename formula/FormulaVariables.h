#pragma once
// What the evaluator reads of the view: the current grid point and the parameter slots.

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
