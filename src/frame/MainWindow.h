#pragma once
// The main window: main menu, tool-button bar, status bar with the clock, background picture with the title,
// the opening of every other window, and the start values of the program-wide state.
#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/TColor.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolButton;
class TmyLabel3d;

// ---- program-wide state given its start values by the main window

// (The picture gradient, the colour scheme, the picker points and the frame pictures BackgroundBitmap and
// FrameBitmap belong to the painter; the main window gives them their start values.)

// Client background gradient of every window.
extern TColor ClientGradientFrom;
extern TColor ClientGradientTo;
// Stop flag of the uniform-motion and linear-momentum windows; true while nothing runs.
extern bool SimStopped;

// Set by the opening handlers before the window is created.
// 0: the vector window opened as "Vectorial addition", 1: as "Vector projection".
extern uint8_t VectorMode;
// 0: the motion-diagram window opened as "Displacement and velocity", 1: as "Velocity and acceleration".
extern uint8_t MotionDiagramMode;
// True exactly while one of the four measured-value tools is open.
extern bool OpenedByMeasureTool;
extern bool OpenedByMeasureTool2;
// The sample lists of the pendulum, double-pendulum and projectile windows: they exist only while such a
// window is open (the third for the pendulum only).
extern std::unique_ptr<QStringList> SampleList1;
extern std::unique_ptr<QStringList> SampleList2;
extern std::unique_ptr<QStringList> SampleList3;

// Shared pictures, created empty by the main window and freed when it closes; the windows that use them size
// and fill them. LightBitmap is made by the reflection window and freed by the main window as well.
extern std::unique_ptr<Bitmap> FrameBitmap2;
extern std::unique_ptr<Bitmap> GraphBitmap1;
extern std::unique_ptr<Bitmap> GraphBitmap2;
extern std::unique_ptr<Bitmap> GraphBitmap3;
extern std::unique_ptr<Bitmap> GraphBitmap5;
extern std::unique_ptr<Bitmap> GraphBitmap4;
extern std::unique_ptr<Bitmap> LightBitmap;
// Creates the shared pictures empty in their order (the painter's two emptied); FreeSharedBitmaps frees them
// and LightBitmap.
void CreateSharedBitmaps();
void FreeSharedBitmaps();

// The graph window's drawing state.
extern QString AxisNameX;
extern QString AxisNameY;
extern bool ShowAxes; // "Show values" of the options dialogs; true at start
extern bool ShowAxisScale;
extern bool ShowAxisMarks;
extern bool ShowGrid;
extern bool AxesInFront;
extern bool AxisTextInside;
extern bool ShowAxisValues;
extern bool HistogramMode;
extern bool ShowNormalCurve;
extern bool StatisticsExampleGraph;
extern bool RegressionGraphMode;
extern bool GraphShowText;
extern bool GraphImageCopied;
extern uint8_t OperationFormMode;
extern QString RegressionFormula;
extern bool ExampleShown;

// The graph window's drawing defaults, from Global.ini [Graph].
extern QString GraphFontName;
extern uint8_t GraphFontSize;
extern TColor GraphFontColor;
extern TColor GraphPenColor;
extern TColor GraphAxisColor;
extern TColor GraphMainColor;
extern uint8_t GraphPenStyle; // 0..3

// ---- start-up pieces

// The narrowest screen the program runs on; only the width is tested.
constexpr int MinScreenWidth = 800;
inline constexpr char ResolutionTooLowText[] = "Quarvelo needs a screen resolution of at least 800 x 600 pixels.";
constexpr bool ScreenWideEnough(int screenWidth) {
    return screenWidth >= MinScreenWidth;
}
// The start's screen test: false after the message box for a screen narrower than MinScreenWidth.
bool ScreenWidthTest(int screenWidth);

// True when the locale reads "1,5" as a number.
bool ProbeDecimalComma(const QLocale& locale);

// The start-screen title: an invisible anchor picture centred on the screen, moved up, and the three labels
// centred horizontally below its top.
struct TitleLayout {
    int ImageLeft = 0;
    int ImageTop = 0;
    int LabelLeft[3] = {0, 0, 0};
    int LabelTop[3] = {0, 0, 0};
};
constexpr int TitleImageWidth = 409;
constexpr int TitleImageHeight = 329;
TitleLayout ComputeTitleLayout(int screenWidth, int screenHeight, const int labelWidths[3]);

// Global.ini [Aufloesung] Typ: 0..3 for "LIN", "NOTLIN-X", "NOTLIN-Y", "STANDARD" (first 10 characters,
// case-sensitive); nothing for any other text.
std::optional<uint8_t> ResolutionModeFromText(const QString& text);
// Col.ini Style1: 0, 1, 2, 3 give line styles 0, 1, 3, 2; nothing for any other value.
std::optional<uint8_t> LineStyleFromColStyle(int value);

// ---- the text editor

// Starts a program detached (no shell): program, arguments, working folder; true when it started.
using DetachedStarter = std::function<bool(const QString& program, const QStringList& args, const QString& dir)>;
// The "&Text editor" item: the companion editor QVText when it is in the program folder; otherwise the user's
// VISUAL editor (visual: the variable's text); otherwise the desktop's program for plain text ("xdg-open") on
// a new empty text file in the Files folder. Returns false when no editor could be started; a text file made
// for an editor that did not start is removed again.
bool StartTextEditor(const QString& programDir, const QString& visual, const DetachedStarter& start);

// ---- the main window

class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1500;
    static constexpr int MenuBarHeight = 22;
    static constexpr int ToolPanelHeight = 33;
    static constexpr int StatusBarHeight = 25;
    static constexpr int StatusPanel0Width = 80;
    static constexpr int StatusPanel2Width = 50;
    static constexpr int ToolButtonCount = 25;

    explicit TMainWindow(QWidget* parent = nullptr);
    ~TMainWindow() override;

    // False when the settings found no database folder: the message has been shown and the program ends.
    bool Started() const { return started_; }

    // The status bar's three panels (0: program, 1: the open window, 2: the clock).
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    // A menu item by its name (the handler's name without "Click", or M_Hintergrund, M108 ...), or null.
    QAction* MenuItem(const QString& name) const;
    // The tool button of a menu item, or null.
    QToolButton* ToolButtonOf(const QString& name) const;
    // The tool buttons in bar order.
    const QList<QToolButton*>& ToolButtons() const { return toolButtons_; }

    bool BackgroundShown() const;
    const QImage& BackgroundImage() const { return BackgroundPicture.Image(); }

    // Lifecycle.
    void FormCreate();
    void FormClose();
    void FormKeyDown(int& key);
    void Timer1Timer();

    // Menu handlers that do not open a window.
    void M_HintergrundClick();
    void Druckereinrichtung1Click();
    void M_Hilfe_InhaltClick();
    void M_Hilfe_SuchenClick();
    void M108Click();
    void Beenden1Click();
    void SpeedButton24Click();
    void M_Hilfe_InfoClick();

    // The opening handlers, in menu order.
    void aschenrechner1Click();
    void MathematischeAusdrckeDeutschEnglisch1Click();
    void Funk1Click();
    void PhysikalischeGren1Click();
    void Maeinheiten1Click();
    void Naturkonstanten1Click();
    void Physiker1Click();
    void Nobelpreistrger1Click();
    void Periodensystem1Click();
    void Mewertreihen1Click();
    void Statistischemewertanalyse1Click();
    void ZusammenhangvonMewertreihen1Click();
    void Regression1Click();
    void Vektoraddition1Click();
    void Vektorprojektion1Click();
    void N4TaktMotor1Click();
    void Impulssatz1Click();
    void GleichfrmigeBewegung1Click();
    void BewegungundGeschwindigkeit1Click();
    void GeschwindigkeitundBeschleunigung1Click();
    void Wellen1Click();
    void DruckinFlssigkeiten1Click();
    void IdealeStrmung1Click();
    void KinetischeundpotentielleEnergie1Click();
    void BrownscheBewegung1Click();
    void Molekularbewegung1Click();
    void HarmonischeSchwingung1Click();
    void Kreisbewegung1Click();
    void Auftrieb1Click();
    void Reibung1Click();
    void Freierfall1Click();
    void SchieferuwaagrechterWurf1Click();
    void Pendel1Click();
    void ChaotischesPendel1Click();
    void GedmpftemechanischeSchwingung1Click();
    void Flaschenzug1Click();
    void Balkenwaage1Click();
    void Hebelgesetz1Click();
    void ZweiteNewtonschesGesetz1Click();
    void DrittesNewtonschesGesetz1Click();
    void MechanischeArbeit1Click();
    void HookschesGesetz1Click();
    void LissajouscheFiguren1Click();
    void ReiheundParallelschaltung1Click();
    void ReihenundParallelschaltungWechselstromkreis1Click();
    void Mebrcke1Click();
    void Widerstandsgesetz1Click();
    void Kondensatorentladungskurve1Click();
    void KondensatorKapazitten1Click();
    void Plattenkondensator1Click();
    void ransformator1Click();
    void Schwingungsberlagerung1Click();
    void RCKreis1Click();
    void RLKreis1Click();
    void RLCKreis1Click();
    void Resonanz1Click();
    void Wechselstromkreise1Click();
    void Reflexion1Click();
    void Lichtbrechung1Click();
    void Zerstreuungslinse1Click();
    void Sammellinse1Click();
    void Hohlspiegel1Click();
    void ReflexionamParabolspiegel1Click();
    void Doppelspalt1Click();
    void PlanckschesStrahlungsgesetz1Click();
    void IsochoreZustandsnderung1Click();
    void IsobareZustandsnderung1Click();
    void IsothermeZustandsnderung1Click();
    void AdiabatischeZustandsnderung1Click();
    void CarnotscherKreisprozess1Click();
    void Aggregatzustnde1Click();
    void Mischungsregel1Click();
    void Realesgas1Click();
    void Moleklgeschwindigkeit1Click();
    void RechnenmitselbstdefiniertenFormeln1Click();
    void Raumgittermodelle1Click();
    void SchalenundOrbitalbelegung1Click();
    void BohrschesAtommodell1Click();
    void KeplerscheGesetze1Click();
    void Astro1Click();
    void Kalender1Click();

    // Components.
    QMenuBar* bsSkinMainMenuBar1 = nullptr;
    QWidget* bsSkinPanel1 = nullptr;
    QWidget* PaintBox1 = nullptr;
    QWidget* Image1 = nullptr;
    TmyLabel3d* myLabel3d1 = nullptr;
    TmyLabel3d* myLabel3d2 = nullptr;
    TmyLabel3d* myLabel3d3 = nullptr;
    QStatusBar* Stat = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* M_Hintergrund = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton14 = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton16 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QToolButton* SpeedButton18 = nullptr;
    QToolButton* SpeedButton19 = nullptr;
    QToolButton* SpeedButton20 = nullptr;
    QToolButton* SpeedButton21 = nullptr;
    QToolButton* SpeedButton22 = nullptr;
    QToolButton* SpeedButton24 = nullptr;
    QToolButton* SpeedButton27 = nullptr;
    QToolButton* SpeedButton28 = nullptr;
    QToolButton* SpeedButton29 = nullptr;
    QToolButton* SpeedButton30 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateTitle();
    void SetBackgroundVisible(bool visible);
    void ReadGraphDefaults();
    void ReadResolutionMode();
    void ReadGraphSlots();
    // The opening pattern over the window table, with the handler's extra steps.
    void OpenTableWindow(const QString& name, const std::function<void()>& before = {},
                         const std::function<void()>& after = {});

    bool started_ = false;
    bool closed_ = false;
    QLabel* statPanels_[3] = {nullptr, nullptr, nullptr};
    std::map<QString, QAction*> menuItems_;
    std::map<QString, QToolButton*> toolButtonOf_;
    QList<QToolButton*> toolButtons_;
    QImage BackgroundJpeg;
    Bitmap BackgroundPicture;
};

extern QPointer<TMainWindow> MainWindow;

// Panel text of the main window's status bar; nothing while the main window does not exist.
void SetMainStatusText(int panel, const QString& text);
