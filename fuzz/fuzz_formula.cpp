// The formula checker and evaluator on a typed formula.
#include "FuzzTarget.h"

#include "frame/ProgramGlobals.h"
#include "frame/func_formula.h"
#include "platform/Cp1252.h"

QUARVELO_FUZZ_TARGET(formula) {
    const QString text = Cp1252::decode(Fuzz::Bytes(data, size));
    const QStringList variables = {QStringLiteral("X"), QStringLiteral("K")};
    for (const bool comma : {false, true}) {
        DecimalComma = comma;
        if (CheckFormula(variables, text)) {
            EvaluateFormula(text, 1.5, 2);
            EvaluateFormula(text, 0, -1);
        }
        ParenthesesBalanced(text);
        VariableUsed(QStringLiteral("X"), text);
        SubstituteVariable(QStringLiteral("X"), text, QStringLiteral("2.5"));
    }
    DecimalComma = false;
    return 0;
}
