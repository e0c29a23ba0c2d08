#include "reference/PeriodicTable.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_tables.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/PaintBox.h"
#include "reference/ElementData.h"

QPointer<TPeriodicTableWindow> PeriodicTableWindow;

namespace {
const WindowRegistrar registerPeriodicTableWindow(QStringLiteral("Periodensystem1"),
                                                  RefFormWindow(PeriodicTableWindow));

constexpr int MaxBoxNameLength = 15;
// Where the picture lies in its panel, and the panel's margin around it.
constexpr int PictureOffset = 8;
constexpr int PanelExtraWidth = 11;
constexpr int PanelExtraHeight = 6;
constexpr int ImageControlWidth = 585;
constexpr int ImageControlHeight = 361;
constexpr int LastElement = 109;

const char* const Symbols[LastElement] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",
    "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr",
    "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La",
    "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os",
    "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am",
    "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt"};

// A column of element boxes: its left offset, and the tops and atomic numbers of its boxes from top to bottom.
struct BoxColumn {
    int Left;
    std::initializer_list<int> Tops;
    std::initializer_list<int> Numbers;
};

constexpr int Period1 = 17;
constexpr int Period2 = 46;
constexpr int Period3 = 79;
constexpr int Period4 = 112;
constexpr int Period5 = 145;
constexpr int Period6 = 178;
constexpr int Period7 = 211;
constexpr int LanthanideRow = 275;
constexpr int ActinideRow = 309;
constexpr int SeriesLeft = 88;
constexpr int CellStep = 29;
constexpr int FirstLanthanide = 58;
constexpr int FirstActinide = 90;
constexpr int SeriesLength = 14;

std::array<TElementBox, ElementBoxCount> BuildBoxes() {
    const std::initializer_list<int> p1to7 = {Period1, Period2, Period3, Period4, Period5, Period6, Period7};
    const std::initializer_list<int> p2to7 = {Period2, Period3, Period4, Period5, Period6, Period7};
    const std::initializer_list<int> p4to7 = {Period4, Period5, Period6, Period7};
    const std::initializer_list<int> p4to6 = {Period4, Period5, Period6};
    const std::initializer_list<int> p2to6 = {Period2, Period3, Period4, Period5, Period6};
    const BoxColumn columns[] = {
        {32, p1to7, {1, 3, 11, 19, 37, 55, 87}},
        {62, p2to7, {4, 12, 20, 38, 56, 88}},
        {91, p4to7, {21, 39, 57, 89}},
        {120, p4to7, {22, 40, 72, 104}},
        {149, p4to7, {23, 41, 73, 105}},
        {178, p4to7, {24, 42, 74, 106}},
        {207, p4to7, {25, 43, 75, 107}},
        {236, p4to7, {26, 44, 76, 108}},
        {265, p4to7, {27, 45, 77, 109}},
        {294, p4to7, {28, 46, 78, 110}},
        {323, p4to6, {29, 47, 79}},
        {352, p4to6, {30, 48, 80}},
        {381, p2to6, {5, 13, 31, 49, 81}},
        {410, p2to6, {6, 14, 32, 50, 82}},
        {439, p2to6, {7, 15, 33, 51, 83}},
        {468, p2to6, {8, 16, 34, 52, 84}},
        {497, p2to6, {9, 17, 35, 53, 85}},
        {526, {Period1}, {2}},
        {526, p2to6, {10, 18, 36, 54, 86}},
    };
    std::array<TElementBox, ElementBoxCount> boxes{};
    std::size_t k = 0;
    for (const BoxColumn& column : columns) {
        auto top = column.Tops.begin();
        for (int number : column.Numbers)
            boxes[k++] = {number, column.Left, *top++};
    }
    for (int i = 0; i < SeriesLength; ++i)
        boxes[k++] = {FirstLanthanide + i, SeriesLeft + i * CellStep, LanthanideRow};
    for (int i = 0; i < SeriesLength; ++i)
        boxes[k++] = {FirstActinide + i, SeriesLeft + i * CellStep, ActinideRow};
    return boxes;
}

// ---- the picture

enum class ElementClass {
    AlkaliMetal,
    AlkalineEarthMetal,
    TransitionMetal,
    Lanthanide,
    Actinide,
    Metal,
    Semimetal,
    Nonmetal,
    Halogen,
    NobleGas,
};

struct ClassLegend {
    ElementClass Class;
    const char* Caption;
    QColor Color;
};

const ClassLegend Legend[] = {
    {ElementClass::AlkaliMetal, "Alkali metals", QColor(255, 166, 115)},
    {ElementClass::AlkalineEarthMetal, "Alkaline earth metals", QColor(255, 222, 173)},
    {ElementClass::TransitionMetal, "Transition metals", QColor(255, 196, 196)},
    {ElementClass::Lanthanide, "Lanthanides", QColor(255, 196, 255)},
    {ElementClass::Actinide, "Actinides", QColor(240, 160, 210)},
    {ElementClass::Metal, "Other metals", QColor(208, 208, 208)},
    {ElementClass::Semimetal, "Semimetals", QColor(208, 208, 150)},
    {ElementClass::Nonmetal, "Nonmetals", QColor(168, 255, 168)},
    {ElementClass::Halogen, "Halogens", QColor(255, 255, 150)},
    {ElementClass::NobleGas, "Noble gases", QColor(192, 240, 255)},
};

bool In(int number, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), number) != set.end();
}

ElementClass ClassOf(int z) {
    if (In(z, {3, 11, 19, 37, 55, 87})) return ElementClass::AlkaliMetal;
    if (In(z, {4, 12, 20, 38, 56, 88})) return ElementClass::AlkalineEarthMetal;
    if (z >= 57 && z <= 71) return ElementClass::Lanthanide;
    if (z >= 89 && z <= 103) return ElementClass::Actinide;
    if (In(z, {2, 10, 18, 36, 54, 86})) return ElementClass::NobleGas;
    if (In(z, {9, 17, 35, 53, 85})) return ElementClass::Halogen;
    if (In(z, {1, 6, 7, 8, 15, 16, 34})) return ElementClass::Nonmetal;
    if (In(z, {5, 14, 32, 33, 51, 52})) return ElementClass::Semimetal;
    if (In(z, {13, 31, 49, 50, 81, 82, 83, 84})) return ElementClass::Metal;
    return ElementClass::TransitionMetal;
}

QColor ColorOf(ElementClass elementClass) {
    for (const ClassLegend& entry : Legend)
        if (entry.Class == elementClass) return entry.Color;
    return Qt::white;
}

QFont PixelFont(const QString& name, int pixels, bool bold) {
    return MakeFont(name, FontPointsForPixels(pixels), bold ? TFontStyles(fsBold) : TFontStyles(0));
}

constexpr int CellSize = 30; // a cell's outline, shared with its neighbours where the rows touch

void DrawCell(QPainter& painter, const QRect& cell, int number, const QString& symbol, const QColor& fill) {
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setFont(PixelFont(QStringLiteral("Arial"), 8, false));
    painter.drawText(cell.adjusted(2, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(number));
    painter.setFont(PixelFont(QStringLiteral("Arial"), 12, true));
    painter.drawText(cell.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, symbol);
}

} // namespace

const std::array<TElementBox, ElementBoxCount>& ElementBoxes() {
    static const std::array<TElementBox, ElementBoxCount> boxes = BuildBoxes();
    return boxes;
}

int ElementNumberOfBox(const QString& boxName) {
    const QString name = boxName.toUpper();
    for (int k = 0; k < ElementBoxCount; ++k)
        if (name == QStringLiteral("PAINTBOX%1").arg(k + 1)) return ElementBoxes()[std::size_t(k)].Number;
    return 0;
}

QString ElementSymbol(int number) {
    return number >= 1 && number <= LastElement ? QString::fromLatin1(Symbols[number - 1]) : QString();
}

QImage PeriodicTablePicture() {
    QImage picture(PeriodicPictureWidth, PeriodicPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (const TElementBox& box : ElementBoxes()) {
        if (box.Number > LastElement) continue; // no cell: the legend starts there
        DrawCell(painter, QRect(box.Left, box.Top, CellSize, CellSize), box.Number, ElementSymbol(box.Number),
                 ColorOf(ClassOf(box.Number)));
    }

    // Group numbers above the top cell of each group, period numbers left of the rows.
    painter.setPen(Qt::black);
    painter.setFont(PixelFont(QStringLiteral("Arial"), 9, true));
    const int groupLefts[] = {32, 62, 91, 120, 149, 178, 207, 236, 265, 294, 323, 352, 381, 410, 439, 468, 497, 526};
    for (int group = 1; group <= 18; ++group) {
        const int top = group == 1 || group == 18 ? Period1 : group == 2 || group >= 13 ? Period2 : Period4;
        painter.drawText(QRect(groupLefts[group - 1], top - 13, CellSize, 12), Qt::AlignCenter, QString::number(group));
    }
    const int periodTops[] = {Period1, Period2, Period3, Period4, Period5, Period6, Period7};
    for (int period = 1; period <= 7; ++period)
        painter.drawText(QRect(14, periodTops[period - 1], 16, CellSize), Qt::AlignCenter, QString::number(period));
    painter.setFont(PixelFont(QStringLiteral("Arial"), 9, false));
    painter.drawText(QRect(4, LanthanideRow, SeriesLeft - 8, CellSize), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Lanthanides"));
    painter.drawText(QRect(4, ActinideRow, SeriesLeft - 8, CellSize), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Actinides"));

    // Heading and a key cell in the gap above the transition metals.
    painter.setFont(PixelFont(QStringLiteral("Verdana"), 14, true));
    painter.drawText(QRect(96, 18, 280, 20), Qt::AlignCenter, QStringLiteral("Periodic Table of the Elements"));
    const QRect key(180, 50, CellSize, CellSize);
    DrawCell(painter, key, 26, ElementSymbol(26), ColorOf(ElementClass::TransitionMetal));
    painter.setPen(Qt::black);
    painter.setFont(PixelFont(QStringLiteral("Arial"), 9, false));
    painter.drawText(QRect(key.right() + 6, key.top(), 120, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("atomic number"));
    painter.drawText(QRect(key.right() + 6, key.top() + 13, 120, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("symbol"));

    // Legend of the element classes, right of period 7.
    constexpr int legendLeft = 300;
    constexpr int legendTop = 213;
    constexpr int legendColumn = 138;
    constexpr int legendRow = 12;
    constexpr int swatch = 9;
    constexpr int rowsPerColumn = 5;
    int index = 0;
    for (const ClassLegend& entry : Legend) {
        const int left = legendLeft + (index / rowsPerColumn) * legendColumn;
        const int top = legendTop + (index % rowsPerColumn) * legendRow;
        painter.setPen(Qt::black);
        painter.setBrush(entry.Color);
        painter.drawRect(left, top + 1, swatch, swatch);
        painter.drawText(QRect(left + swatch + 5, top, legendColumn - swatch - 5, legendRow),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(entry.Caption));
        ++index;
    }
    return picture;
}

// ---- the window

TPeriodicTableWindow::TPeriodicTableWindow(QWidget* owner) : TRefForm(QStringLiteral("TForm53"), owner) {
    AbPanel2 = AddPanel(2, QRect(70, 80, 596, 367));
    Image1 = new QLabel(AbPanel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ImageControlWidth, ImageControlHeight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(PeriodicTablePicture()));
    for (int k = 0; k < ElementBoxCount; ++k) {
        auto* box = new PaintBox(AbPanel2);
        box->setObjectName(QStringLiteral("PaintBox%1").arg(k + 1));
        box->OnMouseDown = [this, box](TMouseButton, TShiftState, int, int) { PaintBox1MouseDown(box); };
        box->OnClick = [this] { PaintBox1Click(); };
        ElementBox[std::size_t(k)] = box;
    }
    bsSkinButton2 = AddCloseButton(this, 316, 452);
    FormCreate();
}

void TPeriodicTableWindow::FormCreate() {
    CenterTitle();
    OpenTables({PeriodTable});
    for (PaintBox* box : ElementBox)
        box->resize(ElementBoxWidth, ElementBoxHeight);
    Image1->move(PictureOffset, PictureOffset);
    AbPanel2->resize(Image1->width() + PanelExtraWidth, Image1->height() + PanelExtraHeight);
    PlaceElementBoxes();
    SetUpFrameLayout();
}

void TPeriodicTableWindow::PlaceElementBoxes() {
    for (int k = 0; k < ElementBoxCount; ++k) {
        const TElementBox& place = ElementBoxes()[std::size_t(k)];
        ElementBox[std::size_t(k)]->move(Image1->x() + place.Left, Image1->y() + place.Top);
    }
}

void TPeriodicTableWindow::PaintBox1MouseDown(PaintBox* box) {
    ClickedBoxName = box->objectName().left(MaxBoxNameLength);
}

void TPeriodicTableWindow::PaintBox1Click() {
    const int number = ElementNumberOfBox(ClickedBoxName);
    // The sheet shows the clicked element or nothing: a box without a record opens no sheet.
    if (number == 0 || !TableLocate(PeriodTable, QStringLiteral("Ordnungszahl"), QString::number(number))) return;
    EnsureForm(ElementDataWindow);
    ShowForm(ElementDataWindow, 1);
}

void TPeriodicTableWindow::FormClose() {
    CloseTables({PeriodTable});
    ReleaseForm(this, PeriodicTableWindow);
}
