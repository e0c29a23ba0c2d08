#include "frame/AboutWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "platform/Fonts.h"

QPointer<TAboutWindow> AboutWindow;

namespace {

const WindowRegistrar registerInfo(QStringLiteral("M_Hilfe_Info"),
                                   FormWindow(QStringLiteral("Information"), AboutWindow));

constexpr int PanelMargin = 8;
constexpr int TitlePanelHeight = 110;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 25;
constexpr int ButtonBottomMargin = 12;
constexpr int LayoutShift = 20;

QFont VerdanaBold(int pixels) {
    return MakeFont(QStringLiteral("Verdana"), FontPointsForPixels(pixels), fsBold);
}

QLabel* CenteredLabel(QWidget* parent, const QString& text, const QFont& font, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TAboutWindow::TAboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("foInfo"));
    setWindowTitle(QStringLiteral("Information"));
    SetModalFrame(this, Qt::WindowSystemMenuHint);
    const int w = DesignClientWidth;
    const int h = DesignClientHeight;

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    static_cast<QFrame*>(Panel1)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(PanelMargin, PanelMargin, w - 2 * PanelMargin, TitlePanelHeight);
    Label1 =
        CenteredLabel(Panel1, QStringLiteral("Quarvelo 1.0"), VerdanaBold(24), QRect(4, 18, Panel1->width() - 8, 40));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = CenteredLabel(Panel1, QStringLiteral("Physics program"), VerdanaBold(13),
                           QRect(4, 64, Panel1->width() - 8, 24));
    Label2->setObjectName(QStringLiteral("Label2"));

    const int panel2Top = PanelMargin * 2 + TitlePanelHeight;
    const int panel2Bottom = h - ButtonBottomMargin - ButtonHeight - PanelMargin;
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    static_cast<QFrame*>(Panel2)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setGeometry(PanelMargin, panel2Top, w - 2 * PanelMargin, panel2Bottom - panel2Top);
    Label3 = new QLabel(Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 10));
    Label3->setText(QStringLiteral(
        "Interactive and dynamic physics for schools and students.\n\n"
        "Simulations of mechanics, electrotechnology, optics, thermodynamics, oscillations and waves, "
        "a reference library of constants, quantities, physicists and the elements, "
        "and tools for measured values, self-defined formulas, calculating and counting days.\n\n"
        "Every window has its help page: press F1 in the main window for the notes on using the program."));
    Label3->setGeometry(12, 16, Panel2->width() - 24, Panel2->height() - 32);

    bsSkinButton1 = new QPushButton(QStringLiteral("&OK"), this);
    bsSkinButton1->setObjectName(QStringLiteral("bsSkinButton1"));
    bsSkinButton1->setGeometry((w - ButtonWidth) / 2, h - ButtonBottomMargin - ButtonHeight, ButtonWidth, ButtonHeight);
    bsSkinButton1->setDefault(true);
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { done(mrOk); });

    resize(w, h);
    connect(this, &QDialog::finished, this, &TAboutWindow::FormClose);
    FormCreate();
}

void TAboutWindow::FormCreate() {
    AdaptFormLayout(this, 0, LayoutShift, {}, 0);
    setFixedSize(size());
}

void TAboutWindow::FormShow() {
    setWindowTitle(QStringLiteral("Info about QUARVELO"));
}

void TAboutWindow::FormKeyDown(int& key) {
    if (key == Qt::Key_Escape) close();
}

void TAboutWindow::FormClose() {
    ReleaseForm(this, AboutWindow);
}

void TAboutWindow::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TAboutWindow::paintEvent(QPaintEvent* event) {
    SetMainStatusText(1, QStringLiteral(" Info"));
    QDialog::paintEvent(event);
}

void TAboutWindow::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    FormKeyDown(key);
    if (key == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
