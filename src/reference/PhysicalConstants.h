#pragma once
// Physical constants: the program's rich-text document of the physical constants, shown read-only in the
// frame of the reference windows.
#include <QPointer>
#include <QString>

#include "reference/RefFrame.h"

class AbPanel;
class QTextEdit;

class TPhysicalConstantsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TPhysicalConstantsWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel2 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QPushButton* bsSkinButton2 = nullptr;

    void FormCreate();
    void RichEdit1MouseDown() { FocusGuardMouseDown(); }
    void FormClose() override;
};

// <ProgramDir>/Docs/Natconst.rtf
QString NatconstFileName();

extern QPointer<TPhysicalConstantsWindow> PhysicalConstantsWindow;
