#pragma once
// "Real gases": van der Waals isotherms of a gas from the list with its critical point and constants. The
// painter's block holds the gas table, draws the picture and fills the result labels; the window offers the
// list, redraws on every choice and once a second, and shows volume and pressure under the mouse.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

class TRealGasesWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TRealGasesWindow(QWidget* parent = nullptr);

    // The gas list (read by the painter: the item is the gas).
    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Material"), QRect(6, 6, 176, 178));
    QListWidget* ListBox1 = nullptr;

    // Critical values and constants, written by the painter.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 190, 176, 146));
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("T"), 8, 22);
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("P"), 8, 46);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("V"), 8, 70);
    QLabel* Label11 = AddLabel(GroupBox1, QStringLiteral("crit"), 16, 27);
    QLabel* Label12 = AddLabel(GroupBox1, QStringLiteral("crit"), 16, 51);
    QLabel* Label13 = AddLabel(GroupBox1, QStringLiteral("crit"), 16, 75);
    QLabel* Label14 = AddLabel(GroupBox1, QStringLiteral(":"), 36, 22);
    QLabel* Label15 = AddLabel(GroupBox1, QStringLiteral(":"), 36, 46);
    QLabel* Label16 = AddLabel(GroupBox1, QStringLiteral(":"), 36, 70);
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral("a"), 8, 94);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("b"), 8, 118);
    QLabel* Label17 = AddLabel(GroupBox1, QStringLiteral(":"), 36, 94);
    QLabel* Label18 = AddLabel(GroupBox1, QStringLiteral(":"), 36, 118);
    QLabel* Label4 = AddLabel(GroupBox1, QString(), 44, 22);
    QLabel* Label5 = AddLabel(GroupBox1, QString(), 44, 46);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 44, 70);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 44, 94);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 44, 118);

    // Volume and pressure under the mouse.
    QLabel* Label28 = AddReadOutLabel(QPoint(32, 464));

    void ListBox1Click();
    void Paintbox2MouseMove(TShiftState Shift, int X, int Y);
    void FormClose() override;
};

extern QPointer<TRealGasesWindow> RealGasesWindow;
