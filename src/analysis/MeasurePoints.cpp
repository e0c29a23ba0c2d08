#include "analysis/MeasurePoints.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "analysis/GraphWindow.h"
#include "frame/MessageWindow.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"

bool MeasureInputCancelled = true;
QPointer<TMeasurePointsWindow> MeasurePointsWindow;

namespace {
const QString PointMask = QStringLiteral("#9999,999;1; ");
constexpr int MsgSamePoints = 37;
} // namespace

TMeasurePointsWindow::TMeasurePointsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form329"));
    setWindowTitle(QStringLiteral("Coordinate values - Measure points"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(284, 155);

    auto* panel = new AbPanel(this);
    panel->setGeometry(8, 8, 268, 90);
    auto label = [panel](const QString& text, int x, int y) {
        auto* l = new QLabel(text, panel);
        l->move(x, y);
        return l;
    };
    auto edit = [panel](const char* name, int x, int y) {
        auto* e = new TMaskEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, 100, 21);
        return e;
    };
    label(QStringLiteral("P1:"), 12, 20);
    Ed_P1X = edit("Ed_P1X", 40, 17);
    label(QStringLiteral(";"), 146, 20);
    Ed_P1Y = edit("Ed_P1Y", 156, 17);
    label(QStringLiteral("P2:"), 12, 54);
    Ed_P2X = edit("Ed_P2X", 40, 51);
    label(QStringLiteral(";"), 146, 54);
    Ed_P2Y = edit("Ed_P2Y", 156, 51);
    setTabOrder(Ed_P1X, Ed_P1Y);
    setTabOrder(Ed_P1Y, Ed_P2X);
    setTabOrder(Ed_P2X, Ed_P2Y);

    auto* bottom = new AbPanel(this);
    bottom->setGeometry(8, 106, 268, 41);
    BtnOK = new QPushButton(QStringLiteral("&Ok"), bottom);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(40, 8, 80, 25);
    BtnOK->setAutoDefault(false);
    Btn_Abbruch = new QPushButton(QStringLiteral("&Cancel"), bottom);
    Btn_Abbruch->setObjectName(QStringLiteral("Btn_Abbruch"));
    Btn_Abbruch->setGeometry(148, 8, 80, 25);
    Btn_Abbruch->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(Btn_Abbruch, &QPushButton::clicked, this, [this] { Btn_AbbruchClick(); });
    for (TMaskEdit* e : {Ed_P1X, Ed_P1Y, Ed_P2X, Ed_P2Y})
        e->installEventFilter(this);
    FormCreate();
}

TMeasurePointsWindow::~TMeasurePointsWindow() {
    if (MeasurePointsWindow == this) MeasurePointsWindow = nullptr;
}

void TMeasurePointsWindow::FormCreate() {
    MeasureInputCancelled = true;
    SetNumberMasks({Ed_P1X, Ed_P1Y, Ed_P2X, Ed_P2Y}, PointMask);
    NormalizeMaskEdits({Ed_P1X, Ed_P1Y, Ed_P2X, Ed_P2Y});
    SelectAllOnEntry({Ed_P1X, Ed_P1Y, Ed_P2X, Ed_P2Y});
}

bool TMeasurePointsWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<TMaskEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut) NormalizeOnExit(edit);
    if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // On to the next point field, from the last back to the first.
            if (edit == Ed_P2Y)
                Ed_P1X->setFocus();
            else
                focusNextChild();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Btn_AbbruchClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMeasurePointsWindow::BtnOKClick() {
    // An entry the fields refuse has had its message.
    if (!NormalizeMaskEdits({Ed_P1X, Ed_P1Y, Ed_P2X, Ed_P2Y})) return;
    const TMaskEdit* edits[] = {Ed_P1X, Ed_P1Y, Ed_P2X, Ed_P2Y};
    QString texts[4];
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        texts[i] = RemoveBlanks(edits[i]->Text());
        long double v = 0;
        if (!TryStrToFloat(texts[i], v)) {
            ShowMessage(QStringLiteral("'%1' is not a valid number !").arg(texts[i]));
            return;
        }
        values[i] = double(v);
    }
    if (texts[0] == texts[2] && texts[1] == texts[3]) {
        ShowMsg(MsgSamePoints, {}, mtError, 0);
        return;
    }
    for (int i = 0; i < 4; ++i)
        MeasurePoints[i] = values[i];
    MeasureInputCancelled = false;
    accept();
}

void TMeasurePointsWindow::Btn_AbbruchClick() {
    MeasureInputCancelled = true;
    reject();
}

void TMeasurePointsWindow::done(int result) {
    if (result != QDialog::Accepted) MeasureInputCancelled = true;
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TMeasurePointsWindow::FormClose() {
    if (MeasurePointsWindow == this)
        ReleaseForm(this, MeasurePointsWindow);
    else
        ReleaseForm(this);
}
