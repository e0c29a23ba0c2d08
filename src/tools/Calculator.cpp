/*
 * Builds the calculator window: a display row with a right-aligned result label, a hidden label
 * for the engine's exact text, and two indicators (parenthesis and memory), each drawn as a sunken
 * bevel framed by four bars, over five key panels, an equals key and a close button. Every key,
 * and every keyboard character that FormKeyDown maps to a key, ends in the same two steps: one
 * call on engine_ changes the calculation, then ShowEngine copies the engine's texts and indicator
 * flags to the widgets. Keys of functions that take the shown value are kept with their
 * CalcEngine::Func in functionKeys_ and share one handler. FormActivate resets the engine only on
 * the window's first activation, tracked in activated_.
 */
#include "tools/Calculator.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "frame/MainWindow.h"
#include "frame/WindowTable.h"
#include "platform/Fonts.h"

// A QPointer clears itself when the window it points to is destroyed; FormClose hands this same
// pointer to ReleaseForm.
QPointer<TCalculatorWindow> CalculatorWindow;

namespace {

// A namespace-scope object, so the registration runs during static initialisation, before any
// window is opened; it pairs the string key with the form's caption and the global pointer above.
const WindowRegistrar registerCalculatorWindow(QStringLiteral("aschenrechner1"),
                                               FormWindow(QStringLiteral("Calculator"), CalculatorWindow));

// Side of a square key in pixels; keys given a width keep this height.
constexpr int KeySize = 28;
constexpr int KeyPanelTop = 88;
// Every panel starts at the same y and height, so only its left edge and width differ.
constexpr int KeyPanelHeight = 145;
// Key rows and the margin of a panel's first column.
constexpr int KeyRowTop[4] = {8, 42, 76, 110};
// Converted to points at the display label's font so the digits keep this pixel height.
constexpr int DisplayFontPixels = 13;
constexpr int IndicatorSize = 25;
// Thickness of each frame bar around an indicator.
constexpr int IndicatorFrame = 2;

using Func = CalcEngine::Func;

// Raised panel at the shared key-panel top and height; the caller gives only its x and width.
QFrame* MakePanel(QWidget* parent, const char* name, int left, int width) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setGeometry(left, KeyPanelTop, width, KeyPanelHeight);
    return panel;
}

// Key in one of the four KeyRowTop rows of `parent`, so `left` and the row's y are panel
// coordinates. It takes no focus, so the key presses FormKeyDown handles stay with the window.
QToolButton* MakeKey(QWidget* parent, const char* name, const QString& caption, int left, int row,
                     int width = KeySize) {
    auto* key = new QToolButton(parent);
    key->setObjectName(QLatin1String(name));
    key->setText(caption);
    key->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    key->setFocusPolicy(Qt::NoFocus);
    key->setGeometry(left, KeyRowTop[row], width, KeySize);
    return key;
}

// The frame images of an indicator: four thin bars around its bevel.
void MakeIndicatorFrame(QWidget* parent, const QRect& bevel, QWidget*& top, QWidget*& right, QWidget*& bottom,
                        QWidget*& left, const char* const names[4]) {
    // The bars lie outside the bevel. With the parenthesis bevel at (16,12,25,25), outer becomes
    // (14,10,29,29); the top bar is (14,10,29,2) and the right bar starts at x = 42 - 2 + 1 = 41,
    // so it ends on outer's last column.
    const QRect outer = bevel.adjusted(-IndicatorFrame, -IndicatorFrame, IndicatorFrame, IndicatorFrame);
    const QRect bars[4] = {
        QRect(outer.left(), outer.top(), outer.width(), IndicatorFrame),
        QRect(outer.right() - IndicatorFrame + 1, outer.top(), IndicatorFrame, outer.height()),
        QRect(outer.left(), outer.bottom() - IndicatorFrame + 1, outer.width(), IndicatorFrame),
        QRect(outer.left(), outer.top(), IndicatorFrame, outer.height()),
    };
    // The pointers the caller passed in, in the same top, right, bottom, left order as bars and
    // names, so each widget lands in its matching member.
    QWidget** images[4] = {&top, &right, &bottom, &left};
    for (int i = 0; i < 4; ++i) {
        auto* image = new QWidget(parent);
        image->setObjectName(QLatin1String(names[i]));
        image->setGeometry(bars[i]);
        image->setAutoFillBackground(true);
        QPalette pal = image->palette();
        pal.setColor(QPalette::Window, QColor(0, 0, 128));
        image->setPalette(pal);
        *images[i] = image;
    }
}

QLabel* MakeIndicator(QWidget* parent, const char* labelName, const char* bevelName, const QString& caption,
                      const QRect& bounds, QFrame*& bevel) {
    // The bevel is returned through the reference and the label returned directly; both share
    // `bounds`, so the caption sits centred inside the sunken frame.
    bevel = new QFrame(parent);
    bevel->setObjectName(QLatin1String(bevelName));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(bounds);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    label->setGeometry(bounds);
    return label;
}

} // namespace

TCalculatorWindow::TCalculatorWindow(QWidget* parent) : TRefForm(QStringLiteral("TFoTR"), parent) {
    // Every panel, the equals key and the hidden exact label are children of this widget.
    QWidget* top = Pan_Oben;

    // Display
    Panel1 = new QFrame(top);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Display panel across the window's width; the bevel inside it is inset 4 pixels.
    Panel1->setGeometry(8, 24, 685, 49);
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(4, 4, 677, 41);
    static const char* const displayImages[4] = {"Image1", "Image2", "Image3", "Image4"};
    // The display's frame goes around the bevel shrunk by 4: (4,4,677,41) becomes (8,8,669,33), so
    // its bars span (6,6,673,37) inside Panel1.
    MakeIndicatorFrame(Panel1, Bevel1->geometry().adjusted(4, 4, -4, -4), Image1, Image2, Image3, Image4,
                       displayImages);
    // Starts at "0" only until FormCreate calls ShowEngine.
    Lbl_Anzeig = new QLabel(QStringLiteral("0"), Panel1);
    Lbl_Anzeig->setObjectName(QStringLiteral("Lbl_Anzeig"));
    Lbl_Anzeig->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Anzeig->setTextFormat(Qt::PlainText);
    Lbl_Anzeig->setFont(MakeFont(QStringLiteral("MS Sans Serif"), FontPointsForPixels(DisplayFontPixels), fsBold));
    // Starts at x 90, to the right of the two indicators at x 16 and 50.
    Lbl_Anzeig->setGeometry(90, 10, 578, 29);

    const QRect paren(16, 12, IndicatorSize, IndicatorSize);
    Lbl_Klamm = MakeIndicator(Panel1, "Lbl_Klamm", "Bev_Klamm", QStringLiteral("("), paren, Bev_Klamm);
    static const char* const parenImages[4] = {"Im_1", "Im_2", "Im_3", "Im_4"};
    MakeIndicatorFrame(Panel1, paren, Im_1, Im_2, Im_3, Im_4, parenImages);
    const QRect memory(50, 12, IndicatorSize, IndicatorSize);
    Lbl_M = MakeIndicator(Panel1, "Lbl_M", "Bev_M", QStringLiteral("M"), memory, Bev_M);
    static const char* const memoryImages[4] = {"Im_5", "Im_6", "Im_7", "Im_8"};
    MakeIndicatorFrame(Panel1, memory, Im_5, Im_6, Im_7, Im_8, memoryImages);

    // Never shown, but ShowEngine keeps its text current with engine_.ExactText.
    Lbl_Exakt = new QLabel(QStringLiteral("0"), top);
    Lbl_Exakt->setObjectName(QStringLiteral("Lbl_Exakt"));
    Lbl_Exakt->setTextFormat(Qt::PlainText);
    Lbl_Exakt->hide();

    // Digits and the four arithmetic operators
    Panel3 = MakePanel(top, "Panel3", 16, 152);
    constexpr int digitColumns[3] = {8, 40, 72};
    constexpr int operatorColumn = 112;
    for (int d = 1; d <= 9; ++d) {
        const QByteArray name = "Btn_Zahl_" + QByteArray::number(d);
        // Keys 1 to 9 fill a phone-less pad from the bottom up: d = 7 gives column digitColumns[6
        // % 3] = 8 and row 2 - 6 / 3 = 0, the top row; d = 1 gives column 8, row 2.
        Btn_Zahl[d] = MakeKey(Panel3, name.constData(), QString::number(d), digitColumns[(d - 1) % 3], 2 - (d - 1) / 3);
    }
    // 0 spans the first two digit columns: 40 - 8 + 28 = 60 pixels wide, on row 3 below 1, 2 and
    // 3.
    Btn_Zahl[0] = MakeKey(Panel3, "Btn_Zahl_0", QStringLiteral("0"), digitColumns[0], 3,
                          digitColumns[1] - digitColumns[0] + KeySize);
    // The caption is the engine's own separator character, so the key shows the character the
    // engine puts into the number.
    Btn_Komma = MakeKey(Panel3, "Btn_Komma", QString(engine_.SeparatorChar()), digitColumns[2], 3);
    Btn_Addi = MakeKey(Panel3, "Btn_Addi", QStringLiteral("+"), operatorColumn, 0);
    // Captions are the Unicode minus, multiplication and division signs rather than the ASCII
    // characters FormKeyDown accepts.
    Btn_Sub = MakeKey(Panel3, "Btn_Sub", QString(QChar(0x2212)), operatorColumn, 1);
    Btn_Multi = MakeKey(Panel3, "Btn_Multi", QString(QChar(0x00D7)), operatorColumn, 2);
    Btn_Divi = MakeKey(Panel3, "Btn_Divi", QString(QChar(0x00F7)), operatorColumn, 3);

    // Powers, root, factorial, parentheses, reciprocal, sign
    Panel4 = MakePanel(top, "Panel4", 176, 76);
    constexpr int left4 = 8;
    constexpr int right4 = 40;
    Btn_Quadrat = MakeKey(Panel4, "Btn_Quadrat", QStringLiteral("x²"), left4, 0);
    Btn_Exponent = MakeKey(Panel4, "Btn_Exponent", QStringLiteral("xʸ"), right4, 0);
    Btn_Wurzel = MakeKey(Panel4, "Btn_Wurzel", QStringLiteral("√x"), left4, 1);
    Btn_Fakultaet = MakeKey(Panel4, "Btn_Fakultaet", QStringLiteral("!"), right4, 1);
    Btn_Klamm_Auf = MakeKey(Panel4, "Btn_Klamm_Auf", QStringLiteral("("), left4, 2);
    Btn_Klamm_Zu = MakeKey(Panel4, "Btn_Klamm_Zu", QStringLiteral(")"), right4, 2);
    Btn_Invert = MakeKey(Panel4, "Btn_Invert", QStringLiteral("1/X"), left4, 3);
    Btn_Pos_Neg = MakeKey(Panel4, "Btn_Pos_Neg", QStringLiteral("+/-"), right4, 3);

    // Constants, powers of 10 and e, clear
    Panel5 = MakePanel(top, "Panel5", 257, 78);
    constexpr int wideKey = 34;
    constexpr int clearKey = 70;
    Btn_Pi = MakeKey(Panel5, "Btn_Pi", SymbolToUnicode(QStringLiteral("p")), 6, 0);
    Btn_E = MakeKey(Panel5, "Btn_E", QStringLiteral("E"), 44, 0);
    // The two power keys are 34 pixels wide to fit their four-character captions.
    SpeedButton1 = MakeKey(Panel5, "SpeedButton1", QStringLiteral("10^x"), 4, 1, wideKey);
    SpeedButton2 = MakeKey(Panel5, "SpeedButton2", QStringLiteral("E^x"), 40, 1, wideKey);
    Btn_Loesch_Alles = MakeKey(Panel5, "Btn_Loesch_Alles", QStringLiteral("C"), 4, 2, clearKey);
    Btn_Loesch_Eingabe = MakeKey(Panel5, "Btn_Loesch_Eingabe", QStringLiteral("CE"), 4, 3, clearKey);

    // Angle and logarithm functions, the angle mode
    Panel6 = MakePanel(top, "Panel6", 344, 272);
    // One table row per key of the function panel: its Func and its column and row in the grid
    // below.
    struct FunctionKeyRow {
        const char* Name;
        const char* Caption;
        Func F;
        int Column;
        int Row;
    };
    static const FunctionKeyRow panel6Keys[] = {
        {"Btn_SIN", "SIN", Func::Sin, 0, 0},          {"Btn_COS", "COS", Func::Cos, 0, 1},
        {"Btn_TAN", "TAN", Func::Tan, 0, 2},          {"Btn_Ln", "LN", Func::Ln, 0, 3},
        {"Btn_SINH", "SINH", Func::Sinh, 1, 0},       {"Btn_COSH", "COSH", Func::Cosh, 1, 1},
        {"Btn_TANH", "TANH", Func::Tanh, 1, 2},       {"Btn_LOG", "LOG", Func::Log, 1, 3},
        {"Btn_ARCSIN", "ARCSIN", Func::ArcSin, 2, 0}, {"Btn_ARCCOS", "ARCCOS", Func::ArcCos, 2, 1},
        {"Btn_ARCTAN", "ARCTAN", Func::ArcTan, 2, 2}, {"SpeedButton3", "COT", Func::Cot, 2, 3},
        {"Btn_ARSINH", "ARSINH", Func::ArSinh, 3, 0}, {"Btn_ARCOSH", "ARCOSH", Func::ArCosh, 3, 1},
        {"Btn_ARTANH", "ARTANH", Func::ArTanh, 3, 2},
    };
    // The last two columns are wider for captions up to six letters.
    constexpr int columnLeft[4] = {8, 61, 114, 187};
    constexpr int columnWidth[4] = {49, 49, 69, 69};
    // Each key is stored with its Func, so the single FunctionKeyClick connection below serves all
    // of them.
    for (const FunctionKeyRow& k : panel6Keys) {
        QToolButton* key =
            MakeKey(Panel6, k.Name, QLatin1String(k.Caption), columnLeft[k.Column], k.Row, columnWidth[k.Column]);
        functionKeys_.append({k.F, key});
    }
    Chb_Rad = new QCheckBox(QStringLiteral("RAD"), Panel6);
    Chb_Rad->setObjectName(QStringLiteral("Chb_Rad"));
    Chb_Rad->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    // The RAD box takes the empty row 3 of column 3, under ARTANH: x 187 + 8 = 195, width 69 - 8 =
    // 61.
    Chb_Rad->setGeometry(columnLeft[3] + 8, KeyRowTop[3], columnWidth[3] - 8, KeySize);
    // Keys created on other panels join the same list, so they also reach the engine through
    // Function rather than handlers of their own.
    functionKeys_.append({Func::Square, Btn_Quadrat});
    functionKeys_.append({Func::SquareRoot, Btn_Wurzel});
    functionKeys_.append({Func::Factorial, Btn_Fakultaet});
    functionKeys_.append({Func::Invert, Btn_Invert});
    functionKeys_.append({Func::TenPower, SpeedButton1});
    functionKeys_.append({Func::EPower, SpeedButton2});

    // Memory
    Panel7 = MakePanel(top, "Panel7", 624, 69);
    constexpr int memoryKeyLeft = 10;
    constexpr int memoryKeyWidth = 49;
    Btn_Mem_In = MakeKey(Panel7, "Btn_Mem_In", QStringLiteral("M in"), memoryKeyLeft, 0, memoryKeyWidth);
    Btn_Mem_R = MakeKey(Panel7, "Btn_Mem_R", QStringLiteral("MR"), memoryKeyLeft, 1, memoryKeyWidth);
    Btn_Mem_Clear = MakeKey(Panel7, "Btn_Mem_Clear", QStringLiteral("MC"), memoryKeyLeft, 2, memoryKeyWidth);
    Btn_Mem_Add = MakeKey(Panel7, "Btn_Mem_Add", QStringLiteral("M+"), memoryKeyLeft, 3, memoryKeyWidth);

    constexpr int equalsWidth = 77;
    // The row only gives the key its size; the key belongs to the window, not a panel, and is then
    // moved to absolute coordinates.
    Btn_Gleich = MakeKey(top, "Btn_Gleich", QStringLiteral("="), 308, 0, equalsWidth);
    Btn_Gleich->move(308, 256);

    Btn_Fertig = AddCloseButton(Pan_Unten, 297, 14);

    // Wiring
    for (QToolButton* digit : Btn_Zahl)
        connect(digit, &QToolButton::clicked, this, [this, digit] { Btn_Zahl_7Click(digit); });
    connect(Btn_Komma, &QToolButton::clicked, this, [this] { Btn_KommaClick(); });
    connect(Btn_Pos_Neg, &QToolButton::clicked, this, [this] { Btn_Pos_NegClick(); });
    connect(Btn_Addi, &QToolButton::clicked, this, [this] { Btn_AddiClick(); });
    connect(Btn_Sub, &QToolButton::clicked, this, [this] { Btn_SubClick(); });
    connect(Btn_Multi, &QToolButton::clicked, this, [this] { Btn_MultiClick(); });
    connect(Btn_Divi, &QToolButton::clicked, this, [this] { Btn_DiviClick(); });
    connect(Btn_Exponent, &QToolButton::clicked, this, [this] { Btn_ExponentClick(); });
    connect(Btn_Gleich, &QToolButton::clicked, this, [this] { Btn_GleichClick(); });
    connect(Btn_Klamm_Auf, &QToolButton::clicked, this, [this] { Btn_Klamm_AufClick(); });
    connect(Btn_Klamm_Zu, &QToolButton::clicked, this, [this] { Btn_Klamm_ZuClick(); });
    connect(Btn_Loesch_Alles, &QToolButton::clicked, this, [this] { Btn_Loesch_AllesClick(); });
    // C and CE both call Btn_Loesch_AllesClick, so both reach engine_.Clear.
    connect(Btn_Loesch_Eingabe, &QToolButton::clicked, this, [this] { Btn_Loesch_AllesClick(); });
    connect(Btn_Pi, &QToolButton::clicked, this, [this] { Btn_PiClick(); });
    connect(Btn_E, &QToolButton::clicked, this, [this] { Btn_EClick(); });
    for (const auto& [f, key] : functionKeys_)
        connect(key, &QToolButton::clicked, this, [this, f = f] { FunctionKeyClick(f); });
    // toggled also fires when FormActivate unchecks the box, which carries the reset mode to the
    // engine.
    connect(Chb_Rad, &QCheckBox::toggled, this, [this] { Chb_RadClick(); });
    connect(Btn_Mem_In, &QToolButton::clicked, this, [this] { Btn_Mem_InClick(); });
    connect(Btn_Mem_R, &QToolButton::clicked, this, [this] { Btn_Mem_RClick(); });
    connect(Btn_Mem_Clear, &QToolButton::clicked, this, [this] { Btn_Mem_ClearClick(); });
    connect(Btn_Mem_Add, &QToolButton::clicked, this, [this] { Btn_Mem_AddClick(); });
    connect(Btn_Fertig, &QPushButton::clicked, this, [this] { Btn_FertigClick(); });

    // Runs after every widget exists, because ShowEngine sets the text and visibility of the
    // labels, bevels and bars.
    FormCreate();
}

// Linear search of functionKeys_; returns the first key stored for `f`, or nullptr when no key has
// that function.
QToolButton* TCalculatorWindow::FunctionKey(CalcEngine::Func f) const {
    for (const auto& [func, key] : functionKeys_)
        if (func == f) return key;
    return nullptr;
}

void TCalculatorWindow::FormCreate() {
    DialogFrameCreate();
    ShowEngine();
}

void TCalculatorWindow::FormActivate() {
    SetMainStatusText(1, QStringLiteral(" Calculator"));
    // Only the opening resets: coming back from the help window or a message keeps the calculation.
    if (activated_) return;
    // Set before the reset, so the second and later activations leave engine_ as it is.
    activated_ = true;
    engine_.Activate();
    // toggled fires only if the box was checked, and Chb_RadClick then sets the engine back to
    // degrees.
    Chb_Rad->setChecked(false);
    ShowEngine();
}

// Only refresh step after any engine call; each indicator's label, bevel and four bars are shown
// or hidden together, so a partly drawn indicator never appears.
void TCalculatorWindow::ShowEngine() {
    Lbl_Anzeig->setText(engine_.DisplayText());
    Lbl_Exakt->setText(engine_.ExactText());
    const bool paren = engine_.ParenIndicator();
    for (QWidget* w : {static_cast<QWidget*>(Lbl_Klamm), static_cast<QWidget*>(Bev_Klamm), Im_1, Im_2, Im_3, Im_4})
        w->setVisible(paren);
    const bool memory = engine_.MemoryIndicator();
    for (QWidget* w : {static_cast<QWidget*>(Lbl_M), static_cast<QWidget*>(Bev_M), Im_5, Im_6, Im_7, Im_8})
        w->setVisible(memory);
}

// toInt of the caption, "0" to "9", gives the digit; FormKeyDown passes the key whose index equals
// the typed digit.
void TCalculatorWindow::Btn_Zahl_7Click(const QToolButton* sender) {
    engine_.Digit(sender->text().toInt());
    ShowEngine();
}

void TCalculatorWindow::Btn_KommaClick() {
    engine_.Separator();
    ShowEngine();
}

void TCalculatorWindow::Btn_Pos_NegClick() {
    engine_.PosNeg();
    ShowEngine();
}

void TCalculatorWindow::Btn_AddiClick() {
    engine_.Operator(CalcEngine::OpAdd);
    ShowEngine();
}

void TCalculatorWindow::Btn_SubClick() {
    engine_.Operator(CalcEngine::OpSub);
    ShowEngine();
}

void TCalculatorWindow::Btn_MultiClick() {
    engine_.Operator(CalcEngine::OpMul);
    ShowEngine();
}

void TCalculatorWindow::Btn_DiviClick() {
    engine_.Operator(CalcEngine::OpDiv);
    ShowEngine();
}

void TCalculatorWindow::Btn_ExponentClick() {
    engine_.Operator(CalcEngine::OpPow);
    ShowEngine();
}

void TCalculatorWindow::Btn_GleichClick() {
    engine_.Equals();
    ShowEngine();
}

void TCalculatorWindow::Btn_Klamm_AufClick() {
    engine_.OpenParen();
    ShowEngine();
}

void TCalculatorWindow::Btn_Klamm_ZuClick() {
    engine_.CloseParen();
    ShowEngine();
}

void TCalculatorWindow::Btn_Loesch_AllesClick() {
    engine_.Clear();
    ShowEngine();
}

void TCalculatorWindow::Btn_PiClick() {
    engine_.Pi();
    ShowEngine();
}

void TCalculatorWindow::Btn_EClick() {
    engine_.E();
    ShowEngine();
}

void TCalculatorWindow::FunctionKeyClick(CalcEngine::Func f) {
    engine_.Function(f);
    ShowEngine();
}

// Only passes the mode on; the shown value is not recalculated here.
void TCalculatorWindow::Chb_RadClick() {
    engine_.SetRadMode(Chb_Rad->isChecked());
}

void TCalculatorWindow::Btn_Mem_InClick() {
    engine_.MemIn();
    ShowEngine();
}

void TCalculatorWindow::Btn_Mem_RClick() {
    engine_.MemRecall();
    ShowEngine();
}

void TCalculatorWindow::Btn_Mem_ClearClick() {
    engine_.MemClear();
    ShowEngine();
}

void TCalculatorWindow::Btn_Mem_AddClick() {
    engine_.MemAdd();
    ShowEngine();
}

void TCalculatorWindow::Btn_FertigClick() {
    Close();
}

void TCalculatorWindow::FormKeyDown(const QKeyEvent& key) {
    const int code = key.key();
    const Qt::KeyboardModifiers mods = key.modifiers();
    // Handled before the base class so Return and Enter act as = here whatever the frame would do
    // with them.
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        Btn_GleichClick();
        return;
    }
    // Esc and F1 as in every window of the frame.
    if (TRefForm::FormKeyDown(code, mods)) return;
    // Ctrl or Alt alone make a command, not a character (AltGr may come as both).
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    // Exactly one of Ctrl and Alt means a shortcut, and the key is dropped: Ctrl+C gives ctrl
    // true, alt false and returns; neither held, or both as AltGr, goes on.
    if (ctrl != alt) return;
    // "^" is a dead key on some layouts: its key press has no text.
    const QString text =
        code == Qt::Key_Dead_Circumflex || code == Qt::Key_AsciiCircum ? QStringLiteral("^") : key.text();
    // Keys without exactly one character of text, such as arrows, Shift or function keys, do
    // nothing.
    if (text.size() != 1) return;
    const QChar c = text.at(0);
    if (c >= u'0' && c <= u'9') {
        // c - '0' indexes Btn_Zahl, whose entry d holds the key captioned d.
        Btn_Zahl_7Click(Btn_Zahl[c.unicode() - u'0']);
        return;
    }
    switch (c.unicode()) {
    case u'+':
    case u'-':
        // Straight after the "E" of a number being typed the sign is the exponent's.
        if (engine_.ExponentSign(c == u'-'))
            ShowEngine();
        else if (c == u'+')
            Btn_AddiClick();
        else
            Btn_SubClick();
        break;
    // Typed e or E starts the exponent of the number being entered; the E key of Panel5 is reached
    // only by clicking it.
    case u'e':
    case u'E':
        engine_.Exponent();
        ShowEngine();
        break;
    case u'*':
        Btn_MultiClick();
        break;
    case u'/':
        Btn_DiviClick();
        break;
    case u'^':
        Btn_ExponentClick();
        break;
    // Either mark works as the separator, whatever character engine_.SeparatorChar gives.
    case u',':
    case u'.':
        Btn_KommaClick();
        break;
    case u'(':
        Btn_Klamm_AufClick();
        break;
    case u')':
        Btn_Klamm_ZuClick();
        break;
    case u'=':
        Btn_GleichClick();
        break;
    default:
        break;
    }
}

bool TCalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Where the key first arrives in this window; used up there, it never travels on to the parents.
        if (widget && widget->window() == this && isVisible()) {
            // Handles the press whichever child of this window has focus, since the keys
            // themselves never take it.
            FormKeyDown(*static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    // Other event types, presses meant for other windows, and all presses while this window is
    // hidden go to the base class.
    return TRefForm::eventFilter(watched, event);
}

void TCalculatorWindow::FormClose() {
    // Passes itself with the global pointer so the registration can forget this instance.
    ReleaseForm(this, CalculatorWindow);
}
