#pragma once
// The graph window: the one diagram window of the program, opened modally by the measured-value tools
// with their data in GraphInputData. This unit holds the frame: menus, tool buttons, the plot box and plot
// area, scroll bars, the coordinate read-out, the world window in both scaling modes, zooming, the rubber
// band, the keys and the sizes of the layers. What is drawn is TGraphWindow::PlotGraph (PlotGraph.cpp).
//
// Scaling modes: NonLinearAxes == true is the equal-unit mode the program calls "Linear scaling";
// NonLinearAxes == false is "Non-linear scaling" (independent x and y ranges). Nothing here is logarithmic.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/GraphWorld.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

struct GraphInput;

class Bitmap;
class Canvas;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QScrollBar;
class QToolButton;
class QWidget;
struct DistanceDrawing;

// ---- unit variables: they outlive the window

// The graph's world window (XL, XR, YU, YO, ScaleX, ScaleY), plot size (PlotWidth, PlotHeight), PlotTopY,
// OpeningView and EqualDefaultView. The graph window and its options dialogs are its only writers.
extern GraphWorld GraphView;
// Top offset of the plot box below the tool panel (20) and its left edge (0 non-linear, 20 or 40 linear).
extern int GraphTopOffset;
extern int GraphLeftOffset;
// Size of Pb_PaintBox1.
extern int PlotBoxWidth;
extern int PlotBoxHeight;
// Set by an options dialog closed without OK.
extern bool OptionsCancelled;
// Global.ini [Graph] "SW": the step in pixels of the curve loop, at least 1.
extern int PlotStepWidth;

// The zoom rectangle in plot-box pixels while it is dragged.
// A text of the graph's picture: where its cell lies in the plot box as shown, and its font. The print writes
// these as text over the picture, so that they are sharp on paper and can be read in a PDF.
struct GraphPictureText {
    QString Text;
    QRect Cell;
    TFont Font;
};

struct RubberBandRect {
    int X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};
extern RubberBandRect RubberBand;
extern int RubberBandActive; // 1 while a zoom rectangle is dragged
// The two points typed into the measuring dialog: P1X, P1Y, P2X, P2Y (world units).
extern double MeasurePoints[4];

class EscapeWatch;

class TGraphWindow : public QDialog {
    Q_OBJECT
public:
    // Design size of the client area; the window opens maximized.
    static constexpr int DesignWidth = 676;
    static constexpr int DesignHeight = 475;
    static constexpr int MenuBarHeight = 22;
    static constexpr int ButtonPanelHeight = 22;
    static constexpr int ScrollBarSize = 17;
    static constexpr int ReadoutHeight = 20;

    explicit TGraphWindow(QWidget* parent = nullptr);
    ~TGraphWindow() override;

    // Lifecycle and keys.
    void FormCreate();
    void FormResize();
    void FormPaint();
    void FormClose();
    // key: a Qt::Key.
    void FormKeyDown(int key);

    // Mouse on both paint boxes, in Pb_PaintBox1 coordinates.
    void Pb_PaintBox1MouseDown(TMouseButton button, int x, int y);
    void Pb_PaintBox1MouseMove(int x, int y);
    void Pb_PaintBox1MouseUp(TMouseButton button, int x, int y);

    // Scroll bars (position -1, 0, +1).
    void Scb_ScrollBar_HorChange();
    void Scb_ScrollBar_VerChange();

    // Zoom: "Zoom in" halves the window (the picture is magnified), "Zoom out" doubles it.
    void Sp_Btn_Zoom_GroesserClick();
    void Sp_Btn_Zoom_KleinerClick();
    void Sp_Btn_Zoom_UrsprungClick();

    // Menus.
    void M_AufloesClick();
    void M_EinstellungenClick();
    void Optionen1Click();
    void Hilfe1Click();
    void Beenden1Click();
    void Sp_Btn_SchliessenClick();

    // Enables or disables "Reset view to default" as the window differs from the default of the mode in use.
    void UpdateResetButton();
    // Button and menu item "Reset view to default" (the options dialogs enable it after OK).
    void SetResetViewEnabled(bool enabled);
    // Switches measuring with the mouse off (leaving linear scaling).
    void SwitchMeasuringOff();
    // Draws the whole picture (PlotGraph.cpp).
    void PlotGraph(PaintBox* box);
    // True while a plot runs (a long curve lets events through while it is drawn).
    bool Plotting() const { return plotting_; }
    // Composes the plot area from the picture, the measuring layer and the result text and shows it
    // (PlotGraph.cpp). The measuring layer is cleared first unless keepMeasureMarks.
    void MausOperation(bool keepMeasureMarks = false);
    // The composition that ends every plot.
    void Scr_ZyklBewegungChangeChange();
    // The text command (Btn_Text and M_Text): shows or hides the result text of the opening tool, kept in
    // GraphShowText from one opening to the next; recomposes the picture without plotting it again.
    void Btn_TextClick();
    // Writes the result block of the opening tool on the result-text layer, whose pixels outside the
    // rectangle returned are background.
    QRect DrawResultText(Bitmap& layer);
    // The help context of the opening tool (1001 to 1004).
    int HelpContext() const;

    // The private result-text layer (PlotBoxWidth x PlotBoxHeight when composed).
    Bitmap* ResultTextBitmap() const { return ResultTextBitmap_.get(); }
    // True while measuring with the mouse is switched on.
    bool MeasuringWithMouse = false;
    // Clicks since the last completed distance (0 or 1) and the plot-box pixel of the first.
    int MeasureClickCount = 0;
    QPoint MeasureFirstPixel;

    // Pictures, clipboard and printing (GraphPictures.cpp).
    void M_Ges_BmpClick(bool graphic);
    void M_BildkopierenClick(bool graphic);
    void M_Bmp_VollClick(bool transparent);
    void Bmp1Click();
    void WMFClick();
    void DruckenmitVorschau1Click();
    void Sp_Btn_DruckenClick();
    void Drucken1Click();
    void Gesamt1Click();
    // "Complete" (the plot box as shown, from its row 4) or "Graphic" (the plot area only, at its place in
    // the window); a saved graphic is two rows higher than the plot area, a copied one as high as the box.
    QImage PlotPicture(bool graphic, bool forSave) const;
    // The texts of the picture the plot box shows (axis numbers and names, data and result texts); empty while
    // a loaded or implemented picture lies over the plot.
    std::vector<GraphPictureText> PictureTexts() const;
    // File dialogs go through this hook when it is set (tests): title, filter, save; filterIndex (1-based) in
    // and out; returns the chosen name, empty when cancelled.
    static std::function<QString(const QString& title, const QString& filter, bool save, int& filterIndex)>
        FileDialogHook;
    // "Print graphic" hands the printer to this hook before printing when it is set (tests: a PDF file).
    static std::function<void(QPrinter&)> PrinterHook;

    // Measuring (GraphMeasuring.cpp).
    void M_MessenmitMausClick();
    void M_MessenmitEingabenClick();
    // A left release while measuring with the mouse: a measuring click (true); anything else is not (false).
    bool MeasureClick(TMouseButton button, int x, int y);
    // The distance drawing of two world points on the measuring layer.
    void DrawDistance(QPointF world1, QPointF world2);
    // The dimension line with its arrow heads.
    void Pfeil(const DistanceDrawing& d);

    // Components.
    QMenuBar* bsSkinMainMenuBar1 = nullptr;
    QWidget* pan_buttons = nullptr;
    QToolButton* Sp_Btn_Schliessen = nullptr;
    QToolButton* Sp_Btn_Einstellungen = nullptr;
    QToolButton* Sp_Btn_Zoom_Groesser = nullptr;
    QToolButton* Sp_Btn_Zoom_Ursprung = nullptr;
    QToolButton* Sp_Btn_Zoom_Kleiner = nullptr;
    QToolButton* Btn_Text = nullptr;
    QToolButton* Sp_Btn_Drucken = nullptr;
    QToolButton* Sp_Btn_Hilfe = nullptr;
    PaintBox* Pb_PaintBox1 = nullptr;
    PaintBox* Pb_PaintBox2 = nullptr;
    QScrollBar* Scb_ScrollBar_Hor = nullptr;
    QScrollBar* Scb_ScrollBar_Ver = nullptr;
    QLabel* Pan_Koordinaten = nullptr;

    // Menu "&File".
    QMenu* Speichern1 = nullptr;
    QMenu* M_Bmp_Laden = nullptr;
    QAction* Bmp1 = nullptr;
    QAction* WMF = nullptr;
    QMenu* M_Bmp_Speichern = nullptr;
    QAction* M_Ges_Bmp = nullptr;
    QAction* M_Darst_BMP = nullptr;
    QMenu* M_Bildkopieren = nullptr;
    QAction* M_kopieren_Ges = nullptr;
    QAction* M_kopieren_Darst = nullptr;
    QMenu* M_Bildeinfuegen = nullptr;
    QAction* M_Bmp_Voll = nullptr;
    QAction* M_Bmp_Trans = nullptr;
    QAction* Beenden1 = nullptr;
    // Menu "&Settings".
    QMenu* M_Einstellungen = nullptr;
    QAction* Optionen1 = nullptr;
    QAction* N1 = nullptr;
    QAction* M_Aufloes = nullptr;
    QAction* M_Text = nullptr;
    QMenu* M_Messen = nullptr;
    QAction* M_MessenmitMaus = nullptr;
    QAction* M_MessenmitEingaben = nullptr;
    // Menu "&Zoom".
    QMenu* M_Zoom = nullptr;
    QAction* M_Zoom_Kleiner = nullptr;
    QAction* M_Zoom_Groesser = nullptr;
    QAction* M_Zoom_Ursprung = nullptr;
    // Menu "&Print".
    QMenu* M_Drucken = nullptr;
    QAction* DruckenmitVorschau1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* Gesamt1 = nullptr;
    QAction* Hilfe1 = nullptr;

public slots:
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A window closed before it was shown still runs FormClose.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateButtons();
    void CreateViews();
    // Loads the default window of the mode in use from Global.ini.
    void LoadDefaultWindow();
    // The data's window (DataOpeningView), when there are data.
    void FitDataView();
    // Scroll bars and Pb_PaintBox1 laid out for the client size (steps 1 to 3 of a resize).
    void LayoutPlotBox();
    // Sizes the layers to the plot box and fills them with the background colour.
    void SizeLayers();
    // The zoom rectangle in not-xor mode on both paint boxes: drawing it twice erases it.
    void DrawRubberBand();
    void SetZoomInEnabled(bool enabled);
    void SetZoomOutEnabled(bool enabled);
    bool AnyOpeningBoundChanged() const;
    QSize ClientSize() const;
    // One plot; a curve stops where the watch reports Escape.
    void PlotOnce(PaintBox* box, EscapeWatch& escape);
    QString ChoosePictureFile(const QString& title, const QString& folder, const QString& filter, bool save,
                              int& filterIndex);
    // Draws the picture on the plot box and the plot area over it, its top at row of the box.
    void ShowOnPlotBox(const QImage& picture, int row);
    // A loaded picture shown in the plot box and kept in the frame picture until the next plot.
    void ShowLoadedPicture(const QImage& loaded, int storeRow);
    void DrawMeasureDot(QPointF pixel);
    // The coordinate read-out after the picture has changed: what the mouse now points at while it is over the
    // plot box, empty once it has left.
    void RefreshReadout();

    std::unique_ptr<Bitmap> ResultTextBitmap_;
    std::vector<GraphPictureText> plotTexts_;   // frame and data texts of the last plot
    std::vector<GraphPictureText> resultTexts_; // the result texts of the last composition
    bool resultLegend_ = false;                 // and whether they have a legend line
    bool pictureReplaced_ = false;              // a loaded or implemented picture is shown
    QRect resultTextRect_;                      // where the result-text layer may hold text
    // Where the result block was moved to stand free of the data, and for which picture and block.
    QPoint ResultBlockShift(const QRect& block);
    QPoint resultShift_;
    std::optional<std::pair<qint64, std::pair<QPoint, QSize>>> resultPlaceKey_;
    qint64 clearMeasureLayerKey_ = 0;    // GraphBitmap2 as it was when last cleared
    std::optional<QPoint> readoutMouse_; // the mouse over the plot box, in window coordinates
    bool closing_ = false;
    // A plot asked for while one runs (a resize during a long curve) runs after it.
    bool plotting_ = false;
    bool replotWanted_ = false;
    bool recordsPlotPending_ = false; // a plot for the picture records is asked for
};

// A number of the frame's scale as the plot writes it (PlotGraph.cpp): v / divisor with 3 decimals for |v| up to
// 100, 2 up to 10000, 1 up to 100000 and none above, always with a point.
QString GraphFrameNumber(double v, double divisor);
// The window the statistics tool's histogram opens with (every class, the tallest bar and the normal curve),
// for the plot size of g; none for the other tools or an empty histogram.
std::optional<WorldView> HistogramOpeningView(const GraphInput& in, const GraphWorld& g);
// The window a graph opens with and "Reset view to default" returns to: the histogram's, or every measured point
// (and the regression curve over them) on round grid numbers; none without data.
std::optional<WorldView> DataOpeningView(const GraphInput& in, const GraphWorld& g);

extern QPointer<TGraphWindow> GraphWindow;
