/*
 * Builds the program's main window and holds the program-wide state that the other windows share.
 * The constructor creates the menu bar from the static Menus table, then a tool-button bar whose
 * buttons trigger the matching menu actions, then a three-panel status bar and a block of title
 * labels; FormCreate then resets the globals, reads the settings, loads the background picture and
 * reads the graph options. Most menu handlers pass the item's own name to OpenTableWindow, some
 * with a before and an after callback that set a global mode or allocate the sample lists. Closing
 * stops the clock, frees the shared bitmaps and quits the application, and a small helper starts a
 * text editor through an injectable process starter.
 */
#include "frame/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/Label3d.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_ini.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/HelpSystem.h"

// ---- program-wide state

TColor ClientGradientFrom = 0;
TColor ClientGradientTo = 0;
// Starts true and is set to true again in FormCreate.
bool SimStopped = true;

// Set to 0 or 1 by the two vector menu handlers just before their window is opened.
uint8_t VectorMode = 0;
// Set to 0 or 1 by the two motion-diagram handlers just before their window is opened.
uint8_t MotionDiagramMode = 0;
// Both flags are set together by MeasureToolOpening and cleared together by MeasureToolClosed,
// around the four measurement windows.
bool OpenedByMeasureTool = false;
bool OpenedByMeasureTool2 = false;
// Null until CreateSampleLists runs for the projectile and pendulum windows, and null again after
// FreeSampleLists; SampleList3 is created only when three lists are asked for.
std::unique_ptr<QStringList> SampleList1;
std::unique_ptr<QStringList> SampleList2;
std::unique_ptr<QStringList> SampleList3;

// Created empty by CreateSharedBitmaps and released by FreeSharedBitmaps; LightBitmap is released
// there but is not created in this file.
std::unique_ptr<Bitmap> FrameBitmap2;
std::unique_ptr<Bitmap> GraphBitmap1;
std::unique_ptr<Bitmap> GraphBitmap2;
std::unique_ptr<Bitmap> GraphBitmap3;
std::unique_ptr<Bitmap> GraphBitmap5;
std::unique_ptr<Bitmap> GraphBitmap4;
std::unique_ptr<Bitmap> LightBitmap;

// Reset to "X" and "Y" again in FormCreate, so a changed name lasts only until the next start.
QString AxisNameX = QStringLiteral("X");
QString AxisNameY = QStringLiteral("Y");
bool ShowAxes = true;
bool ShowAxisScale = false;
bool ShowAxisMarks = false;
bool ShowGrid = false;
bool AxesInFront = false;
bool AxisTextInside = false;
bool ShowAxisValues = false;
bool HistogramMode = false;
bool ShowNormalCurve = false;
bool StatisticsExampleGraph = false;
bool RegressionGraphMode = false;
bool GraphShowText = false;
bool GraphImageCopied = false;
uint8_t OperationFormMode = 0;
QString RegressionFormula;
bool ExampleShown = false;

QString GraphFontName;
uint8_t GraphFontSize = 0;
TColor GraphFontColor = 0;
TColor GraphPenColor = 0;
TColor GraphAxisColor = 0;
TColor GraphMainColor = 0;
uint8_t GraphPenStyle = 0;

// Set first thing in the constructor and cleared by FormClose and the destructor; being a
// QPointer, it also becomes null when the window object is deleted.
QPointer<TMainWindow> MainWindow;

// Replaces each of the six pointers with a fresh, empty bitmap, so anything they held before is
// dropped, and shrinks the two global bitmaps to zero size; FormCreate calls it in step 4.
void CreateSharedBitmaps() {
    for (std::unique_ptr<Bitmap>* bitmap :
         {&FrameBitmap2, &GraphBitmap1, &GraphBitmap2, &GraphBitmap3, &GraphBitmap5, &GraphBitmap4})
        *bitmap = std::make_unique<Bitmap>();
    BackgroundBitmap.SetSize(0, 0);
    FrameBitmap.SetSize(0, 0);
}

// Reverses CreateSharedBitmaps and also releases LightBitmap; after the call all seven pointers
// are null, so code that draws into them must not run after FormClose.
void FreeSharedBitmaps() {
    BackgroundBitmap.SetSize(0, 0);
    FrameBitmap.SetSize(0, 0);
    for (std::unique_ptr<Bitmap>* bitmap :
         {&LightBitmap, &GraphBitmap1, &GraphBitmap4, &GraphBitmap2, &GraphBitmap3, &GraphBitmap5, &FrameBitmap2})
        bitmap->reset();
}

// Does nothing when there is no main window, either before construction or after FormClose or
// destruction, so other windows may call it at any time.
void SetMainStatusText(int panel, const QString& text) {
    if (MainWindow) MainWindow->SetStatusText(panel, text);
}

// ---- start-up pieces

bool ScreenWidthTest(int screenWidth) {
    // ScreenWideEnough decides; only a screen it rejects gets the modal information box, titled
    // with the application's display name, and a false result.
    if (ScreenWideEnough(screenWidth)) return true;
    QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                    QString::fromLatin1(ResolutionTooLowText), QMessageBox::Ok);
    ExecMessageBox(box);
    return false;
}

// Tells whether the locale reads a comma as its decimal sign: in a locale whose comma is a group
// separator, "1,5" is rejected once group separators are refused, so the result is false; in a
// locale with a decimal comma, "1,5" parses as 1.5 and the result is true.
bool ProbeDecimalComma(const QLocale& locale) {
    // Read as a plain number: a group separator is no decimal sign.
    QLocale strict = locale;
    strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    // The parsed value is thrown away; only the success flag matters.
    strict.toDouble(QStringLiteral("1,5"), &ok);
    return ok;
}

namespace {

// The title labels' tops below the anchor picture's top, and how far the anchor sits above the centre.
constexpr int TitleLabelOffsets[3] = {135, 225, 285};
constexpr int TitleRaise = 95;

// Half to even, as the layout has always been computed.
int RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which by default rounds halves to the even
    // neighbour: 361.5 gives 362, 360.5 gives 360.
    return int(std::nearbyint(value));
}

} // namespace

// Centres the anchor picture and each label horizontally on the screen, raises the picture
// TitleRaise pixels above the vertical centre and stacks the labels at fixed offsets below the
// picture's top, whatever the labels' heights.
TitleLayout ComputeTitleLayout(int screenWidth, int screenHeight, const int labelWidths[3]) {
    TitleLayout layout;
    layout.ImageLeft = RoundHalfEven(screenWidth / 2.0 - TitleImageWidth / 2.0);
    layout.ImageTop = RoundHalfEven(screenHeight / 2.0 - TitleImageHeight / 2.0) - TitleRaise;
    for (int i = 0; i < 3; ++i) {
        // For a screen 1024 wide and a label 301 wide: 512 - 150.5 = 361.5, rounded half to even
        // to 362.
        layout.LabelLeft[i] = RoundHalfEven(screenWidth / 2.0 - labelWidths[i] / 2.0);
        // The tops depend only on the picture's top, so for a picture top of 100 the labels sit at
        // 235, 325 and 385.
        layout.LabelTop[i] = layout.ImageTop + TitleLabelOffsets[i];
    }
    return layout;
}

// Maps the settings text to a mode index 0 to 3 by an exact, case-sensitive match; "STANDARD"
// gives 3, and an empty or unknown text gives no value, which leaves the caller's mode unchanged.
std::optional<uint8_t> ResolutionModeFromText(const QString& text) {
    static const char* const modes[] = {"LIN", "NOTLIN-X", "NOTLIN-Y", "STANDARD"};
    // Every mode name is shorter than ten characters, so a text longer than ten characters matches
    // none of them after the cut.
    const QString cut = text.left(10);
    for (uint8_t i = 0; i < 4; ++i)
        if (cut == QLatin1String(modes[i])) return i;
    return std::nullopt;
}

// Only the low byte counts, and styles 2 and 3 trade places: 0x102 has low byte 2 and gives 3, 3
// gives 2, while 0 and 1 stay as they are; any other byte gives no value so the caller keeps its
// style.
std::optional<uint8_t> LineStyleFromColStyle(int value) {
    switch (value & 0xFF) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    default:
        return std::nullopt;
    }
}

// ---- the menu and the tool-button bar

namespace {

using Handler = void (TMainWindow::*)();

// Bit flags that combine, for example OpensWindow | Hidden for an item that stays in the menu but
// is not shown.
enum MenuFlag : unsigned {
    Separator = 1u,
    Hidden = 2u,
    SubmenuBegin = 4u,
    SubmenuEnd = 8u,
    OpensWindow = 16u, // enabled only when the window table holds its window
};

// One entry of a menu: name is the action's object name, the key in menuItems_ and the window name
// passed to OpenTableWindow; caption may hold an & mnemonic; shortcut is an empty string when
// there is none; handler is null for a submenu header.
struct MenuLine {
    const char* name;
    const char* caption;
    const char* shortcut;
    Handler handler;
    unsigned flags;
};

// One top-level menu: its object name, its caption and its lines in display order.
struct MenuDef {
    const char* name;
    const char* title;
    std::vector<MenuLine> lines;
};

// A separator line; its null name and caption are never read, because CreateMenus handles
// separators before it touches them.
constexpr MenuLine Sep = {nullptr, nullptr, "", nullptr, Separator};

// Stringizes the name so that the object name and the handler stay in step: OPEN(Funk1, "&Material
// constants", "F3") gives "Funk1", &TMainWindow::Funk1Click and the OpensWindow flag.
#define OPEN(name, caption, shortcut)                                                                                  \
    { #name, caption, shortcut, &TMainWindow::name##Click, OpensWindow }

// The menu bar in left-to-right order; ToolLines and CreateMenus look items up by these names, so
// a renamed entry must be renamed there too.
const MenuDef Menus[] = {
    {"Datei1",
     "&File",
     {
         {"M108", "&Text editor", "Shift+F1", &TMainWindow::M108Click, 0},
         Sep,
         OPEN(aschenrechner1, "Calculator", "Shift+F2"),
         Sep,
         OPEN(MathematischeAusdrckeDeutschEnglisch1, "Physical terms English - German", "Shift+F3"),
         Sep,
         {"Druckereinrichtung1", "Printer setup", "Shift+F4", &TMainWindow::Druckereinrichtung1Click, 0},
         {"M_Hintergrund", "Hide background image", "", &TMainWindow::M_HintergrundClick, 0},
         Sep,
         {"Beenden1", "&Exit", "Alt+X", &TMainWindow::Beenden1Click, 0},
     }},
    {"Allgemeines1",
     "&Generalities",
     {
         OPEN(Funk1, "&Material constants", "F3"),
         OPEN(PhysikalischeGren1, "Physical quantities", ""),
         {"Maeinheiten1", "&Measuring units", "", &TMainWindow::Maeinheiten1Click, OpensWindow | Hidden},
         OPEN(Naturkonstanten1, "Physical constants", ""),
         Sep,
         OPEN(Physiker1, "P&hysicists", "F4"),
         OPEN(Nobelpreistrger1, "Nobel prize winners", ""),
         Sep,
         OPEN(Periodensystem1, "&Periodic table of the elements ", "F5"),
         Sep,
         OPEN(Mewertreihen1, "&Series of measurements", "F6"),
         OPEN(Statistischemewertanalyse1, "St&atistical analysis of measured values", ""),
         OPEN(ZusammenhangvonMewertreihen1, "&Correlation between measured values", ""),
         OPEN(Regression1, "&Regression", ""),
         Sep,
         {"Vektoren1", "&Vectors", "F7", nullptr, SubmenuBegin},
         OPEN(Vektoraddition1, "Vectorial addition", ""),
         OPEN(Vektorprojektion1, "Vector projection", ""),
         {nullptr, nullptr, "", nullptr, SubmenuEnd},
     }},
    {"MechanikI1",
     "&Mechanics I",
     {
         OPEN(N4TaktMotor1, "Four stroke engine", "Ctrl+A"),
         Sep,
         OPEN(Impulssatz1, "Principle of linear momentum ", "Ctrl+B"),
         Sep,
         OPEN(GleichfrmigeBewegung1, "Uniform motion", "Ctrl+D"),
         OPEN(BewegungundGeschwindigkeit1, "Displacement and velocity", ""),
         OPEN(GeschwindigkeitundBeschleunigung1, "Velocity and acceleration", ""),
         Sep,
         OPEN(Wellen1, "&Waves", "Ctrl+E"),
         Sep,
         OPEN(DruckinFlssigkeiten1, "Hydraulic machine", "Ctrl+F"),
         Sep,
         OPEN(IdealeStrmung1, "Ideal flow", "Ctrl+G"),
         Sep,
         OPEN(KinetischeundpotentielleEnergie1, "Kinetic and potential energy", "Ctrl+H"),
         Sep,
         OPEN(BrownscheBewegung1, "Brow&nian motion", "Ctrl+I"),
         OPEN(Molekularbewegung1, "Molecular motion", ""),
         Sep,
         OPEN(HarmonischeSchwingung1, "&Harmonic oscillations", "Ctrl+J"),
         Sep,
         OPEN(Kreisbewegung1, "Circular motion", "Ctrl+K"),
         Sep,
         OPEN(Auftrieb1, "Buoyant force in liquids", "Ctrl+L"),
         OPEN(Reibung1, "Inclined plane", ""),
         Sep,
         OPEN(Freierfall1, "Free fa&ll", "Ctrl+M"),
         OPEN(SchieferuwaagrechterWurf1, "Projectile motion", ""),
         Sep,
         OPEN(Pendel1, "&Pendulum", "Ctrl+N"),
         OPEN(ChaotischesPendel1, "Double pendulum", ""),
         Sep,
         OPEN(GedmpftemechanischeSchwingung1, "Mechanical damped harmonic motion", "Ctrl+O"),
     }},
    {"MechanikII1",
     "Me&chanics II",
     {
         OPEN(Flaschenzug1, "Pulleys", "Ctrl+P"),
         OPEN(Balkenwaage1, "Beam balance", ""),
         OPEN(Hebelgesetz1, "Law of the lever", ""),
         Sep,
         OPEN(ZweiteNewtonschesGesetz1, "Newton's second law", "Ctrl+Q"),
         OPEN(DrittesNewtonschesGesetz1, "Newton's third law", ""),
         Sep,
         OPEN(MechanischeArbeit1, "&Mechanical work", "Ctrl+R"),
         Sep,
         OPEN(HookschesGesetz1, "H&ooke's law", "Ctrl+S"),
     }},
    {"Elektrotechnik1",
     "&Electrotechnology",
     {
         OPEN(LissajouscheFiguren1, "&Lissajous figures", "Ctrl+T"),
         Sep,
         OPEN(ReiheundParallelschaltung1, "Series and parallel connection", "Ctrl+U"),
         OPEN(ReihenundParallelschaltungWechselstromkreis1, "Resistors in alternating current circuits", ""),
         Sep,
         OPEN(Mebrcke1, "Wheatstone bridge", "Ctrl+V"),
         OPEN(Widerstandsgesetz1, "Resistance laws", ""),
         Sep,
         OPEN(Kondensatorentladungskurve1, "Capacitor charging and discharging", "Ctrl+W"),
         OPEN(KondensatorKapazitten1, "Capacitor - Capacities", ""),
         OPEN(Plattenkondensator1, "Plane capacitor", ""),
         Sep,
         OPEN(ransformator1, "&Transformer", "Ctrl+X"),
         Sep,
         OPEN(Schwingungsberlagerung1, "Superposition of oscillations", "Ctrl+Y"),
         Sep,
         OPEN(RCKreis1, "R&C circuit", "Ctrl+Z"),
         OPEN(RLKreis1, "RL circuit", ""),
         OPEN(RLCKreis1, "RLC circuit", ""),
         // "R&C circuit" has the C.
         OPEN(Resonanz1, "&Resonance", ""),
         Sep,
         OPEN(Wechselstromkreise1, "Alternating current circuits", "Ctrl+F1"),
     }},
    {"Optik1",
     "&Optics",
     {
         OPEN(Reflexion1, "Reflection", "Ctrl+F2"),
         OPEN(Lichtbrechung1, "Refraction", ""),
         Sep,
         OPEN(Zerstreuungslinse1, "Divergent lens", "Ctrl+F3"),
         OPEN(Sammellinse1, "Convex lens", ""),
         OPEN(Hohlspiegel1, "Concave mirror", ""),
         OPEN(ReflexionamParabolspiegel1, "Mirror reflection", ""),
         Sep,
         OPEN(Doppelspalt1, "Slit diffraction", "Ctrl+F4"),
         Sep,
         OPEN(PlanckschesStrahlungsgesetz1, "Planck radiation formula", "Ctrl+F5"),
     }},
    {"Thermodynamik1",
     "&Thermodynamics",
     {
         OPEN(IsochoreZustandsnderung1, "Isochoric process", "Ctrl+F6"),
         OPEN(IsobareZustandsnderung1, "Isobaric process", ""),
         OPEN(IsothermeZustandsnderung1, "Isothermal process", ""),
         OPEN(AdiabatischeZustandsnderung1, "Adiabatic process", ""),
         Sep,
         OPEN(CarnotscherKreisprozess1, "Carnot cycle", "Ctrl+F7"),
         Sep,
         OPEN(Aggregatzustnde1, "States of aggregation", "Ctrl+F8"),
         OPEN(Mischungsregel1, "Mixing rule", ""),
         Sep,
         OPEN(Realesgas1, "Real gases", "Ctrl+F9"),
         OPEN(Moleklgeschwindigkeit1, "Velocity of molecules", ""),
     }},
    // "&Optics" has the O.
    {"Sonstiges1",
     "Other&s",
     {
         OPEN(RechnenmitselbstdefiniertenFormeln1, "Formula library", "Ctrl+F10"),
         Sep,
         OPEN(Raumgittermodelle1, "Space grid structures", "Ctrl+F11"),
         Sep,
         OPEN(SchalenundOrbitalbelegung1, "Shells - Orbitals", "Ctrl+F12"),
         OPEN(BohrschesAtommodell1, "&Bohr atomic model", ""),
         Sep,
         OPEN(KeplerscheGesetze1, "&Kepler's laws", "Shift+F5"),
         {nullptr, nullptr, "", nullptr, Separator | Hidden},
         {"Astro1", "Astro", "", &TMainWindow::Astro1Click, OpensWindow | Hidden},
         Sep,
         OPEN(Kalender1, "Calendar", "Shift+F6"),
     }},
    {"Hilfe1",
     "&Help",
     {
         {"M_Hilfe_Inhalt", "&Content", "F1", &TMainWindow::M_Hilfe_InhaltClick, 0},
         {"M_Hilfe_Suchen", "&Search", "F2", &TMainWindow::M_Hilfe_SuchenClick, 0},
         Sep,
         {"M_Hilfe_Info", "I&nfo", "", &TMainWindow::M_Hilfe_InfoClick, OpensWindow},
     }},
};

#undef OPEN

// The tool-button bar, left to right. An empty item is the help button; a separator follows where marked.
struct ToolLine {
    // Pointer to the TMainWindow member that receives the created button.
    QToolButton* TMainWindow::*button;
    // The button's object name, which also names its glyph file.
    const char* name;
    // Name of the menu item whose action the button triggers; it must exist in Menus, because
    // CreateToolBar looks it up with at().
    const char* item;
    const char* hint;
    // Button width in pixels; the next button starts after this width plus a gap.
    int width;
    // When set, a sunken separator with a gap on each side follows the button.
    bool separatorAfter;
};

// Pixel geometry of the bar; buttons are placed by absolute coordinates, not by a layout.
constexpr int ToolButtonWidth = 25;
constexpr int ToolButtonWideWidth = 27;
constexpr int ToolButtonNarrowWidth = 24;
constexpr int ToolButtonHeight = 25;
constexpr int ToolButtonTop = 4;
constexpr int ToolBarFirstLeft = 9;
constexpr int ToolButtonGap = 1;
constexpr int ToolSeparatorGap = 3;
constexpr int ToolSeparatorWidth = 2;
constexpr int ToolSeparatorHeight = 21;
constexpr int ToolSeparatorTop = 6;
constexpr int ToolGlyphSize = 18;

// Sized by TMainWindow::ToolButtonCount, one entry per button in left-to-right order; the last
// entry, with an empty item, is the help button.
const ToolLine ToolLines[TMainWindow::ToolButtonCount] = {
    {&TMainWindow::SpeedButton4, "SpeedButton4", "Impulssatz1", "Principle of linear momentum ", ToolButtonWidth,
     false},
    {&TMainWindow::SpeedButton18, "SpeedButton18", "GleichfrmigeBewegung1", "Uniform motion", ToolButtonWidth, false},
    {&TMainWindow::SpeedButton19, "SpeedButton19", "GeschwindigkeitundBeschleunigung1", "Velocity and acceleration",
     ToolButtonWidth, true},
    {&TMainWindow::SpeedButton3, "SpeedButton3", "Wellen1", "Waves", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton7, "SpeedButton7", "DruckinFlssigkeiten1", "Hydraulic machine", ToolButtonNarrowWidth,
     true},
    {&TMainWindow::SpeedButton6, "SpeedButton6", "IdealeStrmung1", "Ideal flow", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton8, "SpeedButton8", "KinetischeundpotentielleEnergie1", "Kinetic and potential energy",
     ToolButtonWidth, true},
    {&TMainWindow::SpeedButton5, "SpeedButton5", "KeplerscheGesetze1", "Kepler's laws", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton9, "SpeedButton9", "BrownscheBewegung1", "Brownian motion", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton22, "SpeedButton22", "HarmonischeSchwingung1", "Harmonic oscillations", ToolButtonWidth,
     true},
    {&TMainWindow::SpeedButton20, "SpeedButton20", "Kreisbewegung1", "Circular motion", ToolButtonWideWidth, true},
    {&TMainWindow::SpeedButton10, "SpeedButton10", "Auftrieb1", "Buoyant force in liquids", ToolButtonWidth, false},
    {&TMainWindow::SpeedButton2, "SpeedButton2", "Reibung1", "Inclined plane", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton17, "SpeedButton17", "Freierfall1", "Free fall", ToolButtonWidth, false},
    {&TMainWindow::SpeedButton12, "SpeedButton12", "SchieferuwaagrechterWurf1", "Projectile motion", ToolButtonWidth,
     true},
    {&TMainWindow::SpeedButton11, "SpeedButton11", "Balkenwaage1", "Beam balance", ToolButtonWidth, false},
    {&TMainWindow::SpeedButton28, "SpeedButton28", "Hebelgesetz1", "Law of the lever", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton15, "SpeedButton15", "ZweiteNewtonschesGesetz1", "Newton's second law",
     ToolButtonWideWidth, false},
    {&TMainWindow::SpeedButton16, "SpeedButton16", "DrittesNewtonschesGesetz1", "Newton's third law", ToolButtonWidth,
     true},
    {&TMainWindow::SpeedButton14, "SpeedButton14", "ReiheundParallelschaltung1", "Series and parallel connection",
     ToolButtonWidth, true},
    {&TMainWindow::SpeedButton27, "SpeedButton27", "Zerstreuungslinse1", "Divergent lens", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton29, "SpeedButton29", "PlanckschesStrahlungsgesetz1", "Planck radiation formula",
     ToolButtonWidth, true},
    {&TMainWindow::SpeedButton30, "SpeedButton30", "CarnotscherKreisprozess1", "Carnot cycle", ToolButtonWidth, true},
    {&TMainWindow::SpeedButton21, "SpeedButton21", "Moleklgeschwindigkeit1", "Velocity of molecules", ToolButtonWidth,
     true},
    {&TMainWindow::SpeedButton24, "SpeedButton24", "", "Help", ToolButtonNarrowWidth, false},
};

// The status bar's colour, RGB 222, 223, 222.
constexpr TColor StatusBarColor = 0x00DEDFDE;
// Panel 1 takes the screen width less the other two panels and this margin.
constexpr int StatusPanelMargin = 30;
// Milliseconds between clock updates, just under one second, so the clock text is refreshed about
// once a second.
constexpr int ClockInterval = 999;
// FormCreate warns when the window's logical horizontal DPI is above this value.
constexpr int DesignDpi = 96;

// Shown once by FormCreate when the logical DPI is above DesignDpi.
const char* const DpiWarningText = "This program runs without faults only with a font size setting of 96 dpi.\n\r\n\r"
                                   "The help page <Using notes> tells how to change the setting.\n\r\n\r"
                                   "Press F1 after the program has started to open the help.";

// The caption names what the item will do next: while the background is shown it offers to hide
// it.
const char* const HideBackgroundCaption = "&Hide background image";
const char* const ShowBackgroundCaption = "&Show background image";

// The companion text editor, in the program folder.
const char* const TextEditorName = "QVText";
// Shown by M108Click when all three ways of starting an editor fail.
const char* const TextEditorMissingText =
    "No text editor could be started: QVText is not in the program folder, no editor is set in VISUAL and "
    "the desktop has no program for text files.";
// The desktop's opener, and the new file it opens in the Files folder.
const char* const DesktopOpener = "xdg-open";
const char* const NewTextFileBase = "New text";

// A missing glyph file gives a null icon, which leaves the button without a picture and the menu
// action without an icon.
QString GlyphFile(const QString& buttonName) {
    // The program folder is the current directory while the window is built.
    return QDir::current().filePath(QStringLiteral("Lists/Glyphs/%1.png").arg(buttonName));
}

} // namespace

// ---- the main window

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent) {
    // Set before any other step, so code that FormCreate reaches can already use the global
    // MainWindow.
    MainWindow = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quarvelo 1.0"));
    // No caption buttons: the window is left through the menu or the keyboard.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8));
    setStyleSheet(QStringLiteral("QMainWindow#Form1 { background-color: %1; }").arg(toQColor(clGray).name()));
    // The destructor clears this owner only while it still points at this window.
    SetFormOwner(this);

    // The menus must exist before the tool bar, which looks their actions up in menuItems_; menu
    // bar and tool panel are stacked in one widget so both sit above the central widget.
    CreateMenus();
    CreateToolBar();
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(bsSkinMainMenuBar1);
    topLayout->addWidget(bsSkinPanel1);
    setMenuWidget(top);

    // Its visibility is the only record of whether the background is shown; it ignores the mouse
    // so clicks pass through it.
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCentralWidget(PaintBox1);

    // The status bar and the title labels must exist before FormCreate, which sizes panel 1 and
    // measures the labels' widths.
    CreateStatusBar();
    CreateTitle();

    // Started before FormCreate; every tick rewrites status panel 2 with the current time.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockInterval);
    connect(Timer1, &QTimer::timeout, this, &TMainWindow::Timer1Timer);
    Timer1->start();

    // Key preview: Esc reaches the window whatever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // FormKeyDown takes the key by reference, so a local copy is passed.
    connect(escape, &QShortcut::activated, this, [this] {
        int key = Qt::Key_Escape;
        FormKeyDown(key);
    });

    // Last step, because it needs every widget built above.
    FormCreate();
}

// FormClose runs here only if closeEvent has not already run it; the owner and the global pointer
// are cleared only while they still name this window, so a newer window is not disturbed.
TMainWindow::~TMainWindow() {
    if (!closed_) FormClose();
    if (FormOwner() == this) SetFormOwner(nullptr);
    if (MainWindow == this) MainWindow = nullptr;
}

// Builds one QMenu per MenuDef; target is the menu that receives the next line, which is either
// the top menu or the open submenu, so submenus nest only one level deep.
void TMainWindow::CreateMenus() {
    bsSkinMainMenuBar1 = new QMenuBar(this);
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    bsSkinMainMenuBar1->setFixedHeight(MenuBarHeight);
    bsSkinMainMenuBar1->setFont(MakeFont(QStringLiteral("Arial"), FontPointsForPixels(14)));

    for (const MenuDef& def : Menus) {
        QMenu* menu = bsSkinMainMenuBar1->addMenu(QString::fromUtf8(def.title));
        menu->setObjectName(QString::fromLatin1(def.name));
        QMenu* target = menu;
        for (const MenuLine& line : def.lines) {
            // A submenu end line adds nothing and sends the following lines back to the top menu.
            if (line.flags & SubmenuEnd) {
                target = menu;
                continue;
            }
            if (line.flags & Separator) {
                QAction* separator = target->addSeparator();
                // A hidden separator is still added, only made invisible, so the order of actions
                // in the menu stays as in the table.
                separator->setVisible(!(line.flags & Hidden));
                continue;
            }
            const QString name = QString::fromLatin1(line.name);
            QAction* action = nullptr;
            // A submenu header gets no handler; its menuAction carries the name, the shortcut and
            // the flags instead.
            if (line.flags & SubmenuBegin) {
                QMenu* sub = target->addMenu(QString::fromUtf8(line.caption));
                sub->setObjectName(name);
                action = sub->menuAction();
                target = sub;
            } else {
                action = target->addAction(QString::fromUtf8(line.caption));
                // Lines with a null handler get an action that does nothing when triggered.
                if (line.handler) connect(action, &QAction::triggered, this, line.handler);
            }
            action->setObjectName(name);
            // The shortcut text is parsed in portable form, so "Ctrl+F1" or "Shift+F2" works on
            // every platform.
            if (*line.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(line.shortcut)));
            if (line.flags & Hidden) action->setVisible(false);
            // A window that is not part of the program (yet) keeps its item, disabled.
            if (line.flags & OpensWindow) action->setEnabled(WindowRegistered(name));
            // Every line that is not a separator or a submenu end is stored, hidden ones included;
            // a repeated name would replace the earlier action in the map.
            menuItems_[name] = action;
        }
    }
    // at() throws if the table has no line of this name, so the background item must stay in
    // Menus.
    M_Hintergrund = menuItems_.at(QStringLiteral("M_Hintergrund"));
}

// Places the ToolLines buttons on a fixed-height panel from left to right and connects each to its
// menu action, or the help button to SpeedButton24Click.
void TMainWindow::CreateToolBar() {
    bsSkinPanel1 = new QWidget(this);
    bsSkinPanel1->setObjectName(QStringLiteral("bsSkinPanel1"));
    bsSkinPanel1->setFixedHeight(ToolPanelHeight);
    bsSkinPanel1->setAutoFillBackground(true);

    // Starting at 9: the first button covers 9 to 34 and, without a separator, the second starts
    // at 35; the third starts at 61, its separator at 89, and the fourth button at 94.
    int left = ToolBarFirstLeft;
    for (const ToolLine& line : ToolLines) {
        auto* button = new QToolButton(bsSkinPanel1);
        const QString name = QString::fromLatin1(line.name);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setGeometry(left, ToolButtonTop, line.width, ToolButtonHeight);
        button->setToolTip(QString::fromUtf8(line.hint));
        const QIcon glyph(GlyphFile(name));
        button->setIcon(glyph);
        button->setIconSize(QSize(ToolGlyphSize, ToolGlyphSize));
        // Stores the button in the named member, so fields such as SpeedButton4 point at the
        // buttons made here.
        this->*line.button = button;
        toolButtons_.append(button);

        const QString item = QString::fromLatin1(line.item);
        // Only the help entry has an empty item, and it is the one button not stored in
        // toolButtonOf_.
        if (item.isEmpty()) {
            connect(button, &QToolButton::clicked, this, &TMainWindow::SpeedButton24Click);
        } else {
            QAction* action = menuItems_.at(item);
            // The button takes the action's enabled state as it stands now, so an item disabled
            // for an unregistered window gives a disabled button.
            button->setEnabled(action->isEnabled());
            // The menu item shows the same picture as its button, when the glyph file exists.
            if (!glyph.isNull()) action->setIcon(glyph);
            // A click triggers the action, so the button and the menu item run the same handler.
            connect(button, &QToolButton::clicked, action, &QAction::trigger);
            // Keyed by the menu item's name, not the button's; ToolButtonOf reads this map.
            toolButtonOf_[item] = button;
        }
        left += line.width;
        if (line.separatorAfter) {
            left += ToolSeparatorGap;
            auto* separator = new QFrame(bsSkinPanel1);
            separator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            separator->setLineWidth(1);
            separator->setGeometry(left, ToolSeparatorTop, ToolSeparatorWidth, ToolSeparatorHeight);
            left += ToolSeparatorWidth + ToolSeparatorGap;
        } else {
            left += ToolButtonGap;
        }
    }
}

// Makes three sunken label panels in one row: panel 0 has a fixed width, panel 1 gets its width in
// FormCreate from the screen width, and panel 2 takes the rest.
void TMainWindow::CreateStatusBar() {
    Stat = new QStatusBar(this);
    Stat->setObjectName(QStringLiteral("Stat"));
    Stat->setSizeGripEnabled(false);
    Stat->setFixedHeight(StatusBarHeight);
    Stat->setStyleSheet(QStringLiteral("QStatusBar { background-color: %1; } QStatusBar::item { border: none; }")
                            .arg(toQColor(StatusBarColor).name()));
    auto* panels = new QWidget(Stat);
    auto* layout = new QHBoxLayout(panels);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(panels);
        panel->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(1);
        // Each panel takes the window's font as set in the constructor.
        panel->setFont(font());
        statPanels_[i] = panel;
    }
    statPanels_[0]->setFixedWidth(StatusPanel0Width);
    // The last panel runs to the end of the bar, as wide as the others leave it (at least its design width).
    statPanels_[2]->setMinimumWidth(StatusPanel2Width);
    layout->addWidget(statPanels_[0]);
    layout->addWidget(statPanels_[1]);
    layout->addWidget(statPanels_[2], 1);
    Stat->addWidget(panels, 1);
    setStatusBar(Stat);
    // Panel 0 holds the program caption; panel 1 is used for passing messages and panel 2 for the
    // clock.
    statPanels_[0]->setText(QStringLiteral(" Quarvelo 1.0"));
}

// Image1 is never shown; it only gives FormCreate a picture-sized anchor to place, while the three
// labels carry the visible title.
void TMainWindow::CreateTitle() {
    Image1 = new QWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->resize(TitleImageWidth, TitleImageHeight);
    Image1->hide();

    struct TitleDesign {
        TmyLabel3d* TMainWindow::*label;
        const char* name;
        const char* caption;
        int height;
        TColor color;
    };
    // The first label is the large red name, the others white; the heights are font heights given
    // to TFont::SetHeight.
    const TitleDesign designs[3] = {
        {&TMainWindow::myLabel3d1, "myLabel3d1", "Quarvelo", 64, clRed},
        {&TMainWindow::myLabel3d2, "myLabel3d2", "1.0", 35, clWhite},
        {&TMainWindow::myLabel3d3, "myLabel3d3", "Physics interactive and dynamic", 17, clWhite},
    };
    for (const TitleDesign& design : designs) {
        auto* label = new TmyLabel3d(this);
        label->setObjectName(QString::fromLatin1(design.name));
        TFont font;
        font.Name = QStringLiteral("Verdana");
        font.SetHeight(design.height);
        font.Style = fsBold;
        font.Color = design.color;
        label->SetFont(font);
        label->SetCaption(QString::fromLatin1(design.caption));
        label->SetTransparent(true);
        // Raised so the labels stay above the other child widgets, such as the background box.
        label->raise();
        this->*design.label = label;
    }
    // Only the first label gets the raised 3D look, with white shading on the lower right and grey
    // on the upper left.
    myLabel3d1->SetAStyle3D(Raised3d);
    myLabel3d1->SetAShadeRightBottom(clWhite);
    myLabel3d1->SetAShadeLeftTop(clGray);
}

// Runs the start-up steps in order, resetting the globals before the settings are read; steps 7 to
// 14 run only when LoadSettings does not report a missing database folder.
void TMainWindow::FormCreate() {
    // 1. Colours and state.
    ClientGradientFrom = 0x00DEAE84;
    ClientGradientTo = 0x00BD8E6B;
    PictureGradientFrom = 0x009C4521;
    PictureGradientTo = 0x00DEB284;
    SchemeColorFrom = 0x00F1CA9A;
    SchemeColorTo = 0x00D77B3E;
    SchemeMode = 0;
    HandleCount = 0;
    ShowHandles = false;
    AxisNameX = QStringLiteral("X");
    AxisNameY = QStringLiteral("Y");
    SimStopped = true;
    VectorMode = 0;

    // 2. The pixel layouts of the windows assume 96 dpi.
    if (logicalDpiX() > DesignDpi) ShowMessage(QString::fromLatin1(DpiWarningText));

    // 3. The title block, relative to the screen.
    const QSize screenSize = screen() ? screen()->geometry().size() : QSize(MinScreenWidth, 600);
    // The widths are measured after CreateTitle has set fonts and captions, so the labels centre
    // on their real text width.
    const int labelWidths[3] = {myLabel3d1->Width(), myLabel3d2->Width(), myLabel3d3->Width()};
    const TitleLayout title = ComputeTitleLayout(screenSize.width(), screenSize.height(), labelWidths);
    Image1->move(title.ImageLeft, title.ImageTop);
    TmyLabel3d* labels[3] = {myLabel3d1, myLabel3d2, myLabel3d3};
    for (int i = 0; i < 3; ++i)
        labels[i]->move(title.LabelLeft[i], title.LabelTop[i]);

    // 4. Graph window state and the shared pictures.
    ShowAxes = true;
    ShowAxisScale = ShowAxisMarks = ShowGrid = AxesInFront = AxisTextInside = ShowAxisValues = false;
    HistogramMode = ShowNormalCurve = StatisticsExampleGraph = RegressionGraphMode = false;
    OpenedByMeasureTool = false;
    GraphImageCopied = false;
    GraphShowText = false;
    OperationFormMode = 0;
    GraphMainColor = 0x00FFFFFF;
    // Any bitmap created earlier is replaced by a fresh one here.
    CreateSharedBitmaps();
    RegressionFormula.clear();
    // Cleared before LoadSettings; the help system, the background picture and the text editor use
    // ProgramDir as it stands after that call.
    ProgramDir.clear();

    // 5. Decimal probe.
    DecimalComma = ProbeDecimalComma(QLocale::system());

    // 6. Settings; without the database folder the program ends.
    if (LoadSettings() == SettingsResult::DataBaseMissing) return;
    started_ = true;

    // 7. The help pages are found in the program folder.
    HelpSystem::SetProgramDir(ProgramDir);

    // 8. Background picture; a missing or damaged file leaves the window plain grey.
    QImageReader reader(QDir(ProgramDir).filePath(QStringLiteral("Lists/ZKScreen.jpg")), "jpg");
    // The format is forced to jpg whatever the file ending; on failure read() returns a null image
    // and BackgroundPicture is left untouched.
    BackgroundJpeg = reader.read();
    if (!BackgroundJpeg.isNull()) BackgroundPicture.Assign(BackgroundJpeg);

    // 9. Status bar.
    statPanels_[1]->setFixedWidth(
        std::max(0, screenSize.width() - StatusPanel0Width - StatusPanel2Width - StatusPanelMargin));

    // 10. Evaluator state.
    RadianMode = false;
    PlotPointCount = 0;
    FormulaPassCount = 0;
    ExampleShown = false;

    // 11. Background shown or hidden as last chosen.
    SetBackgroundVisible(IniReadFlag(GlobalIni, QStringLiteral("Image"), QStringLiteral("Show")));

    // 12 - 14. Graph defaults, resolution mode, the tools' graph options. A damaged key gives its default.
    ReadGraphDefaults();
    ReadResolutionMode();
    ReadGraphSlots();
}

// Sets the defaults first, then reads the Graph keys over them; only the font name and the pen
// style keep their defaults when the stored value is empty or out of range, while size and colours
// take whatever ReadGlobalGraphInt returns.
void TMainWindow::ReadGraphDefaults() {
    GraphFontSize = 8;
    GraphFontName = QStringLiteral("MS Sans Serif");
    GraphFontColor = 0;
    GraphPenStyle = 2;
    GraphPenColor = 0x808080;
    GraphAxisColor = 0x000000FF;
    GraphMainColor = 0x00FFFFFF;

    // Only the low byte is kept: a stored 264 gives 8.
    GraphFontSize = uint8_t(ReadGlobalGraphInt(QStringLiteral("Fontsize")) & 0xFF);
    const QString fontName = IniReadString(GlobalIni, QStringLiteral("Graph"), QStringLiteral("Fontname"));
    if (!fontName.isEmpty()) GraphFontName = fontName;
    GraphFontColor = TColor(ReadGlobalGraphInt(QStringLiteral("Fontcolor")));
    const int penStyle = ReadGlobalGraphInt(QStringLiteral("Penstyle")) & 0xFF;
    // Styles 0 to 3 are accepted; any other byte, including 255 from a stored -1, keeps style 2.
    if (penStyle <= 3) GraphPenStyle = uint8_t(penStyle);
    GraphPenColor = TColor(ReadGlobalGraphInt(QStringLiteral("Pencolor")));
    GraphAxisColor = TColor(ReadGlobalGraphInt(QStringLiteral("Axiscolor")));
    GraphMainColor = TColor(ReadGlobalGraphInt(QStringLiteral("Maincolor")));
}

// An unknown or empty text keeps ResolutionMode as it was, and NonLinearAxes is recomputed either
// way.
void TMainWindow::ReadResolutionMode() {
    const std::optional<uint8_t> mode =
        ResolutionModeFromText(IniReadString(GlobalIni, QStringLiteral("Aufloesung"), QStringLiteral("Typ")));
    if (mode) ResolutionMode = *mode;
    // True only for modes 1 and 2, the two NOTLIN texts; LIN and STANDARD give linear axes.
    NonLinearAxes = ResolutionMode != 0 && ResolutionMode != 3;
}

void TMainWindow::ReadGraphSlots() {
    struct SlotSource {
        const char* section;
        int slot;
        bool firstLine;
    };
    static const SlotSource sources[] = {
        {"U179", 44, false}, {"U11", 33, true}, {"U304", 118, true}, {"U37", 39, true}};
    for (const SlotSource& source : sources) {
        const QString section = QString::fromLatin1(source.section);
        GraphSlotRecord& record = GraphSlots[source.slot];
        if (source.firstLine) {
            record.LineColor[0] = TColor(ReadColInt(section, QStringLiteral("Color1")));
            // A style byte outside 0 to 3 leaves the record's line style as it was.
            if (const std::optional<uint8_t> style =
                    LineStyleFromColStyle(ReadColInt(section, QStringLiteral("Style1"))))
                record.LineStyle[0] = *style;
            record.LineBold[0] = ReadColFlag(section, QStringLiteral("Bold1"));
        }
        record.KoordZeig = ReadColFlag(section, QStringLiteral("KoordZeig"));
        record.KoordSkal = ReadColFlag(section, QStringLiteral("KoordSkal"));
        record.KoordBeschr = ReadColFlag(section, QStringLiteral("KoordBeschr"));
        record.TextZeig = ReadColFlag(section, QStringLiteral("TextZeig"));
        record.RasterZeig = ReadColFlag(section, QStringLiteral("RasterZeig"));
        record.Koordvorn = ReadColFlag(section, QStringLiteral("Koordvorn"));
        // The settings key is written with a lower-case i, unlike the field name.
        record.KoordInnen = ReadColFlag(section, QStringLiteral("Koordinnen"));
        record.AxisColor = TColor(ReadColInt(section, QStringLiteral("KoordCol")));
    }
}

// Sets closed_ first so that closeEvent and the destructor never run it twice, stops the clock,
// releases the pictures and the shared bitmaps, empties MessageTable and clears the global
// pointer.
void TMainWindow::FormClose() {
    closed_ = true;
    Timer1->stop();
    BackgroundJpeg = QImage();
    BackgroundPicture.SetSize(0, 0);
    FreeSharedBitmaps();
    MessageTable.clear();
    if (MainWindow == this) MainWindow = nullptr;
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!closed_) FormClose();
    // Accepting lets the window close; there is no step here that can refuse.
    event->accept();
    // The program ends with its main window, even while a help window is still open.
    QCoreApplication::quit();
}

// Only Esc is handled; close() goes through closeEvent, which quits the application.
void TMainWindow::FormKeyDown(int& key) {
    if (key == Qt::Key_Escape) close();
}

// Paints the picture on the main window itself, beneath its child widgets; nothing is drawn while
// the background is hidden or the picture is empty.
void TMainWindow::paintEvent(QPaintEvent*) {
    if (!BackgroundShown() || BackgroundPicture.Image().isNull()) return;
    // Stretched over the whole window with its frame; what lies beyond the client area is cut off.
    QPainter painter(this);
    // The target is the size of the whole frame but starts at the client area's origin, so the
    // picture is stretched to the frame's size.
    painter.drawImage(QRect(QPoint(0, 0), frameGeometry().size()), BackgroundPicture.Image());
}

// Reads the visibility of PaintBox1, which SetBackgroundVisible sets together with the title
// labels.
bool TMainWindow::BackgroundShown() const {
    return !PaintBox1->isHidden();
}

// Switches the menu caption, shows or hides the background box and the three title labels
// together, and repaints, since paintEvent depends on that state.
void TMainWindow::SetBackgroundVisible(bool visible) {
    M_Hintergrund->setText(QString::fromLatin1(visible ? HideBackgroundCaption : ShowBackgroundCaption));
    for (QWidget* widget : {PaintBox1, static_cast<QWidget*>(myLabel3d1), static_cast<QWidget*>(myLabel3d2),
                            static_cast<QWidget*>(myLabel3d3)})
        widget->setVisible(visible);
    update();
}

// Toggles from the current state and writes the new state to the settings, so the next start
// restores it.
void TMainWindow::M_HintergrundClick() {
    const bool show = !BackgroundShown();
    SetBackgroundVisible(show);
    IniWriteBool(GlobalIni, QStringLiteral("Image"), QStringLiteral("Show"), show);
}

// Writes the current time to panel 2 on every tick, in the system locale's long time format.
void TMainWindow::Timer1Timer() {
    // The locale's long time without the time zone.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removes the time-zone letter: "HH:mm:ss t" becomes "HH:mm:ss " and then "HH:mm:ss" after
    // trimming, shown after three leading spaces.
    format.remove(QLatin1Char('t'));
    SetStatusText(2, QStringLiteral("   ") + QLocale::system().toString(QTime::currentTime(), format.trimmed()));
}

// A panel index outside 0 to 2 is ignored.
void TMainWindow::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 3) statPanels_[panel]->setText(text);
}

// An index outside 0 to 2 gives an empty string.
QString TMainWindow::StatusText(int panel) const {
    return panel >= 0 && panel < 3 ? statPanels_[panel]->text() : QString();
}

// Gives null for an unknown name, unlike the at() lookups made while the window is built.
QAction* TMainWindow::MenuItem(const QString& name) const {
    const auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

// Keyed by menu item name; the help button has no item, so no name gives it.
QToolButton* TMainWindow::ToolButtonOf(const QString& name) const {
    const auto it = toolButtonOf_.find(name);
    return it == toolButtonOf_.end() ? nullptr : it->second;
}

// Panel 1 shows the dialog's purpose while the modal dialog runs and is emptied afterwards.
void TMainWindow::Druckereinrichtung1Click() {
    SetStatusText(1, QStringLiteral("Printer setup "));
    // The dialog edits the printer object that Printer() returns, so the choice is kept for later
    // printing.
    QPrintDialog dialog(&Printer(), this);
    dialog.setWindowTitle(QStringLiteral("Printer setup"));
    // Without a configured printer the PDF file is the only choice, so it must be offered.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    // The dialog only keeps the choice for later prints; it prints nothing, so its button must not say "Print".
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    // ExecPrintDialog runs the dialog; its result is not used here.
    ExecPrintDialog(dialog);
    SetStatusText(1, QString());
}

void TMainWindow::M_Hilfe_InhaltClick() {
    // Opens the help at whatever HelpContext holds when the item is chosen.
    HelpSystem::ShowContext(HelpContext);
}

// The help tool button does the same as the Content item.
void TMainWindow::SpeedButton24Click() {
    M_Hilfe_InhaltClick();
}

void TMainWindow::M_Hilfe_SuchenClick() {
    HelpSystem::ShowIndex();
}

// Wraps QProcess::startDetached in a DetachedStarter so that StartTextEditor can be given another
// starter; the VISUAL environment variable supplies the second choice of editor.
void TMainWindow::M108Click() {
    const DetachedStarter start = [](const QString& program, const QStringList& args, const QString& dir) {
        return QProcess::startDetached(program, args, dir);
    };
    if (!StartTextEditor(ProgramDir, qEnvironmentVariable("VISUAL"), start))
        ShowMessage(QString::fromLatin1(TextEditorMissingText));
}

void TMainWindow::Beenden1Click() {
    close();
}

// ---- the text editor

namespace {
// A name not yet taken in the folder: "New text.txt", "New text 2.txt", ...
QString NewTextFilePath(const QDir& folder) {
    // Numbering starts at 2 and grows until a name is free in the folder.
    const QString base = QString::fromLatin1(NewTextFileBase);
    QString name = base + QStringLiteral(".txt");
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 %2.txt").arg(base).arg(n);
    return folder.filePath(name);
}
} // namespace

// Tries three ways in order and returns true at the first that starts: the companion program in
// the program folder, the command in VISUAL, then the desktop opener on a new empty text file in
// the Files folder.
bool StartTextEditor(const QString& programDir, const QString& visual, const DetachedStarter& start) {
    const QDir folder(programDir);
    const QString companion = folder.filePath(QString::fromLatin1(TextEditorName));
    // The companion must exist and be executable; it starts with no arguments and the program
    // folder as working directory.
    if (QFileInfo(companion).isExecutable() && start(companion, {}, programDir)) return true;

    const QString filesDir = folder.filePath(QStringLiteral("Files"));
    // splitCommand honours quotes: VISUAL set to "gvim -f" starts gvim with the argument -f; an
    // empty VISUAL gives an empty list and is skipped.
    const QStringList visualCommand = QProcess::splitCommand(visual);
    if (!visualCommand.isEmpty() && start(visualCommand.first(), visualCommand.mid(1), filesDir)) return true;

    // mkpath also succeeds when the Files folder already exists.
    if (!folder.mkpath(QStringLiteral("Files"))) return false;
    const QString textFile = NewTextFilePath(QDir(filesDir));
    QFile file(textFile);
    // NewOnly fails if the file appeared after NewTextFilePath checked the name, so an existing
    // file is never emptied.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    file.close();
    // Success means the opener process started, not that an editor opened the file.
    if (start(QString::fromLatin1(DesktopOpener), {textFile}, filesDir)) return true;
    // The empty file is removed again when the opener cannot be started.
    QFile::remove(textFile);
    return false;
}

// ---- opening the windows

void TMainWindow::OpenTableWindow(const QString& name, const std::function<void()>& before,
                                  const std::function<void()>& after) {
    // Passes the window name, a callback that puts OpenWindow's status text into panel 1, and the
    // before and after callbacks.
    OpenWindow(name, [this](const QString& text) { SetStatusText(1, text); }, {before, after});
}

namespace {

// Used as the before callback of the four measurement windows, with MeasureToolClosed as their
// after callback.
void MeasureToolOpening() {
    OpenedByMeasureTool2 = true;
    OpenedByMeasureTool = true;
}

void MeasureToolClosed() {
    OpenedByMeasureTool = false;
    OpenedByMeasureTool2 = false;
}

// Each call replaces the lists with new empty ones; with a count of 2 or less SampleList3 is left
// as it is.
void CreateSampleLists(int count) {
    SampleList1 = std::make_unique<QStringList>();
    SampleList2 = std::make_unique<QStringList>();
    if (count > 2) SampleList3 = std::make_unique<QStringList>();
}

// Releases all three lists, also when only two were created.
void FreeSampleLists() {
    SampleList3.reset();
    SampleList1.reset();
    SampleList2.reset();
}

} // namespace

void TMainWindow::M_Hilfe_InfoClick() {
    // The info item opens a window from the window table like the tool windows.
    OpenTableWindow(QStringLiteral("M_Hilfe_Info"));
}

void TMainWindow::aschenrechner1Click() {
    OpenTableWindow(QStringLiteral("aschenrechner1"));
}
void TMainWindow::MathematischeAusdrckeDeutschEnglisch1Click() {
    OpenTableWindow(QStringLiteral("MathematischeAusdrckeDeutschEnglisch1"));
}
void TMainWindow::Funk1Click() {
    OpenTableWindow(QStringLiteral("Funk1"));
}
void TMainWindow::PhysikalischeGren1Click() {
    OpenTableWindow(QStringLiteral("PhysikalischeGren1"));
}
void TMainWindow::Maeinheiten1Click() {
    // Its menu item is hidden, so only this handler reaches the window.
    OpenTableWindow(QStringLiteral("Maeinheiten1"));
}
void TMainWindow::Naturkonstanten1Click() {
    OpenTableWindow(QStringLiteral("Naturkonstanten1"));
}
void TMainWindow::Physiker1Click() {
    OpenTableWindow(QStringLiteral("Physiker1"));
}
void TMainWindow::Nobelpreistrger1Click() {
    OpenTableWindow(QStringLiteral("Nobelpreistrger1"));
}
void TMainWindow::Periodensystem1Click() {
    OpenTableWindow(QStringLiteral("Periodensystem1"));
}
void TMainWindow::Mewertreihen1Click() {
    // The four measurement windows share the same pair of callbacks that set and clear the two
    // global flags.
    OpenTableWindow(QStringLiteral("Mewertreihen1"), MeasureToolOpening, MeasureToolClosed);
}
void TMainWindow::Statistischemewertanalyse1Click() {
    OpenTableWindow(QStringLiteral("Statistischemewertanalyse1"), MeasureToolOpening, MeasureToolClosed);
}
void TMainWindow::ZusammenhangvonMewertreihen1Click() {
    OpenTableWindow(QStringLiteral("ZusammenhangvonMewertreihen1"), MeasureToolOpening, MeasureToolClosed);
}
void TMainWindow::Regression1Click() {
    OpenTableWindow(QStringLiteral("Regression1"), MeasureToolOpening, MeasureToolClosed);
}
void TMainWindow::Vektoraddition1Click() {
    // VectorMode is 0 for addition and 1 for projection by the time the window opens.
    OpenTableWindow(QStringLiteral("Vektoraddition1"), [] { VectorMode = 0; });
}
void TMainWindow::Vektorprojektion1Click() {
    OpenTableWindow(QStringLiteral("Vektorprojektion1"), [] { VectorMode = 1; });
}
void TMainWindow::N4TaktMotor1Click() {
    OpenTableWindow(QStringLiteral("N4TaktMotor1"));
}
void TMainWindow::Impulssatz1Click() {
    OpenTableWindow(QStringLiteral("Impulssatz1"));
}
void TMainWindow::GleichfrmigeBewegung1Click() {
    OpenTableWindow(QStringLiteral("GleichfrmigeBewegung1"));
}
void TMainWindow::BewegungundGeschwindigkeit1Click() {
    // MotionDiagramMode is 0 here and 1 for the velocity and acceleration window.
    OpenTableWindow(QStringLiteral("BewegungundGeschwindigkeit1"), [] { MotionDiagramMode = 0; });
}
void TMainWindow::GeschwindigkeitundBeschleunigung1Click() {
    OpenTableWindow(QStringLiteral("GeschwindigkeitundBeschleunigung1"), [] { MotionDiagramMode = 1; });
}
void TMainWindow::Wellen1Click() {
    OpenTableWindow(QStringLiteral("Wellen1"));
}
void TMainWindow::DruckinFlssigkeiten1Click() {
    OpenTableWindow(QStringLiteral("DruckinFlssigkeiten1"));
}
void TMainWindow::IdealeStrmung1Click() {
    OpenTableWindow(QStringLiteral("IdealeStrmung1"));
}
void TMainWindow::KinetischeundpotentielleEnergie1Click() {
    OpenTableWindow(QStringLiteral("KinetischeundpotentielleEnergie1"));
}
void TMainWindow::BrownscheBewegung1Click() {
    OpenTableWindow(QStringLiteral("BrownscheBewegung1"));
}
void TMainWindow::Molekularbewegung1Click() {
    OpenTableWindow(QStringLiteral("Molekularbewegung1"));
}
void TMainWindow::HarmonischeSchwingung1Click() {
    OpenTableWindow(QStringLiteral("HarmonischeSchwingung1"));
}
void TMainWindow::Kreisbewegung1Click() {
    OpenTableWindow(QStringLiteral("Kreisbewegung1"));
}
void TMainWindow::Auftrieb1Click() {
    OpenTableWindow(QStringLiteral("Auftrieb1"));
}
void TMainWindow::Reibung1Click() {
    OpenTableWindow(QStringLiteral("Reibung1"));
}
void TMainWindow::Freierfall1Click() {
    OpenTableWindow(QStringLiteral("Freierfall1"));
}
void TMainWindow::SchieferuwaagrechterWurf1Click() {
    // Two sample lists are created before the window opens and all lists are freed after it.
    OpenTableWindow(
        QStringLiteral("SchieferuwaagrechterWurf1"), [] { CreateSampleLists(2); }, FreeSampleLists);
}
void TMainWindow::Pendel1Click() {
    // This window is the only one that asks for three sample lists.
    OpenTableWindow(
        QStringLiteral("Pendel1"), [] { CreateSampleLists(3); }, FreeSampleLists);
}
void TMainWindow::ChaotischesPendel1Click() {
    // Two lists, like the projectile window, freed again afterwards.
    OpenTableWindow(
        QStringLiteral("ChaotischesPendel1"), [] { CreateSampleLists(2); }, FreeSampleLists);
}
void TMainWindow::GedmpftemechanischeSchwingung1Click() {
    OpenTableWindow(QStringLiteral("GedmpftemechanischeSchwingung1"));
}
void TMainWindow::Flaschenzug1Click() {
    OpenTableWindow(QStringLiteral("Flaschenzug1"));
}
void TMainWindow::Balkenwaage1Click() {
    OpenTableWindow(QStringLiteral("Balkenwaage1"));
}
void TMainWindow::Hebelgesetz1Click() {
    OpenTableWindow(QStringLiteral("Hebelgesetz1"));
}
void TMainWindow::ZweiteNewtonschesGesetz1Click() {
    OpenTableWindow(QStringLiteral("ZweiteNewtonschesGesetz1"));
}
void TMainWindow::DrittesNewtonschesGesetz1Click() {
    OpenTableWindow(QStringLiteral("DrittesNewtonschesGesetz1"));
}
void TMainWindow::MechanischeArbeit1Click() {
    OpenTableWindow(QStringLiteral("MechanischeArbeit1"));
}
void TMainWindow::HookschesGesetz1Click() {
    OpenTableWindow(QStringLiteral("HookschesGesetz1"));
}
void TMainWindow::LissajouscheFiguren1Click() {
    OpenTableWindow(QStringLiteral("LissajouscheFiguren1"));
}
void TMainWindow::ReiheundParallelschaltung1Click() {
    OpenTableWindow(QStringLiteral("ReiheundParallelschaltung1"));
}
void TMainWindow::ReihenundParallelschaltungWechselstromkreis1Click() {
    OpenTableWindow(QStringLiteral("ReihenundParallelschaltungWechselstromkreis1"));
}
void TMainWindow::Mebrcke1Click() {
    OpenTableWindow(QStringLiteral("Mebrcke1"));
}
void TMainWindow::Widerstandsgesetz1Click() {
    OpenTableWindow(QStringLiteral("Widerstandsgesetz1"));
}
void TMainWindow::Kondensatorentladungskurve1Click() {
    OpenTableWindow(QStringLiteral("Kondensatorentladungskurve1"));
}
void TMainWindow::KondensatorKapazitten1Click() {
    OpenTableWindow(QStringLiteral("KondensatorKapazitten1"));
}
void TMainWindow::Plattenkondensator1Click() {
    OpenTableWindow(QStringLiteral("Plattenkondensator1"));
}
void TMainWindow::ransformator1Click() {
    // The name is passed exactly as the menu table spells it.
    OpenTableWindow(QStringLiteral("ransformator1"));
}
void TMainWindow::Schwingungsberlagerung1Click() {
    OpenTableWindow(QStringLiteral("Schwingungsberlagerung1"));
}
void TMainWindow::RCKreis1Click() {
    OpenTableWindow(QStringLiteral("RCKreis1"));
}
void TMainWindow::RLKreis1Click() {
    OpenTableWindow(QStringLiteral("RLKreis1"));
}
void TMainWindow::RLCKreis1Click() {
    OpenTableWindow(QStringLiteral("RLCKreis1"));
}
void TMainWindow::Resonanz1Click() {
    OpenTableWindow(QStringLiteral("Resonanz1"));
}
void TMainWindow::Wechselstromkreise1Click() {
    OpenTableWindow(QStringLiteral("Wechselstromkreise1"));
}
void TMainWindow::Reflexion1Click() {
    OpenTableWindow(QStringLiteral("Reflexion1"));
}
void TMainWindow::Lichtbrechung1Click() {
    OpenTableWindow(QStringLiteral("Lichtbrechung1"));
}
void TMainWindow::Zerstreuungslinse1Click() {
    OpenTableWindow(QStringLiteral("Zerstreuungslinse1"));
}
void TMainWindow::Sammellinse1Click() {
    OpenTableWindow(QStringLiteral("Sammellinse1"));
}
void TMainWindow::Hohlspiegel1Click() {
    OpenTableWindow(QStringLiteral("Hohlspiegel1"));
}
void TMainWindow::ReflexionamParabolspiegel1Click() {
    OpenTableWindow(QStringLiteral("ReflexionamParabolspiegel1"));
}
void TMainWindow::Doppelspalt1Click() {
    OpenTableWindow(QStringLiteral("Doppelspalt1"));
}
void TMainWindow::PlanckschesStrahlungsgesetz1Click() {
    OpenTableWindow(QStringLiteral("PlanckschesStrahlungsgesetz1"));
}
void TMainWindow::IsochoreZustandsnderung1Click() {
    OpenTableWindow(QStringLiteral("IsochoreZustandsnderung1"));
}
void TMainWindow::IsobareZustandsnderung1Click() {
    OpenTableWindow(QStringLiteral("IsobareZustandsnderung1"));
}
void TMainWindow::IsothermeZustandsnderung1Click() {
    OpenTableWindow(QStringLiteral("IsothermeZustandsnderung1"));
}
void TMainWindow::AdiabatischeZustandsnderung1Click() {
    OpenTableWindow(QStringLiteral("AdiabatischeZustandsnderung1"));
}
void TMainWindow::CarnotscherKreisprozess1Click() {
    OpenTableWindow(QStringLiteral("CarnotscherKreisprozess1"));
}
void TMainWindow::Aggregatzustnde1Click() {
    OpenTableWindow(QStringLiteral("Aggregatzustnde1"));
}
void TMainWindow::Mischungsregel1Click() {
    OpenTableWindow(QStringLiteral("Mischungsregel1"));
}
void TMainWindow::Realesgas1Click() {
    OpenTableWindow(QStringLiteral("Realesgas1"));
}
void TMainWindow::Moleklgeschwindigkeit1Click() {
    OpenTableWindow(QStringLiteral("Moleklgeschwindigkeit1"));
}
void TMainWindow::RechnenmitselbstdefiniertenFormeln1Click() {
    // Opens the window registered under this item's name, with no callbacks.
    OpenTableWindow(QStringLiteral("RechnenmitselbstdefiniertenFormeln1"));
}
void TMainWindow::Raumgittermodelle1Click() {
    OpenTableWindow(QStringLiteral("Raumgittermodelle1"));
}
void TMainWindow::SchalenundOrbitalbelegung1Click() {
    OpenTableWindow(QStringLiteral("SchalenundOrbitalbelegung1"));
}
void TMainWindow::BohrschesAtommodell1Click() {
    OpenTableWindow(QStringLiteral("BohrschesAtommodell1"));
}
void TMainWindow::KeplerscheGesetze1Click() {
    OpenTableWindow(QStringLiteral("KeplerscheGesetze1"));
}
void TMainWindow::Astro1Click() {
    // Its menu item and the separator before it are hidden, so only this handler reaches the
    // window.
    OpenTableWindow(QStringLiteral("Astro1"));
}
void TMainWindow::Kalender1Click() {
    // The last entry of the table; like most handlers it passes only the name.
    OpenTableWindow(QStringLiteral("Kalender1"));
}
