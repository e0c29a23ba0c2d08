/*
 * Builds a read-only data sheet for one element and keeps it on the current record of PeriodTable.
 * The constructor creates a large heading label, then a caption label and a value label for each
 * SheetFields entry, laid out in two columns whose value x positions adapt to the widest caption.
 * FormCreate colours the panel and, only when PeriodTable is active, binds each value label to its
 * model column through a QDataWidgetMapper. It also connects DataChange to ShowRecord, which moves
 * the mapper to the table's current record. FormClose drops that connection before releasing the
 * window.
 */
#include "reference/ElementData.h"

#include <QDataWidgetMapper>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSqlTableModel>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/func_forms.h"
#include "platform/Fonts.h"
#include "platform/TColor.h"

// QPointer turns null by itself once the window is destroyed; FormClose hands it to ReleaseForm.
QPointer<TElementDataWindow> ElementDataWindow;

namespace {

// RGB 156, 207, 255: the sheet's panel.
constexpr TColor SheetColor = 0xFFCF9C;

// One caption/value row: Control is the number in the value label's object name, Field the model
// column shown, Top the row's y in pixels.
struct SheetField {
    int Control; // DBText<Control>
    const char* Field;
    const char* Caption;
    bool Right; // right column
    int Top;
};

// Designed x positions; the constructor moves a value column further right when a caption of that
// column is wider.
constexpr int LeftLabelX = 24;
constexpr int LeftValueX = 184;
constexpr int RightLabelX = 376;
constexpr int RightValueX = 572;
// Height of every caption and value label.
constexpr int LineHeight = 16;
// Room between a caption and its value, and between the right values and the sheet's edge.
constexpr int CaptionGap = 6;
constexpr int SheetMargin = 8;

// Order matters: FormCreate maps entry i to DBTexts[i + 1], the list slot the constructor fills
// with that entry's value label after DBText1.
const SheetField SheetFields[] = {
    {2, "Symbol", "Symbol:", false, 88},
    {4, "Ordnungszahl", "Atomic number", false, 112},
    {5, "Rel. Atommasse", "Relative atomic mass:", false, 136},
    {6, "Atomradius", "Atomic radius (pm):", false, 160},
    {7, "Kovalenzradius", "Covalent radius (pm):", false, 184},
    {8, "Van-der-Waals-Radius", "Van der Waals radius (pm):", false, 208},
    {9, "Dichte", "Density (g/cm³):", false, 232},
    {10, "Schmelzpunkt", "Melting point (°C):", false, 256},
    {11, "Siedepunkt", "Boiling point (°C):", false, 280},
    {12, "Elektronenkonfiguration", "Electronic configuration:", false, 304},
    {13, "Oxidationszahlen", "Oxidation states:", false, 328},
    {15, "Kristallstruktur", "Crystal structure:", true, 88},
    {16, "Verdampfungsenthalpie", "Enthalpy of vaporization (kJ/mol):", true, 112},
    {17, "Schmelzenthalpie", "Enthalpy of fusion (kJ/mol):", true, 136},
    {18, "Atomvolumen", "Atomic volume (cm³/mol):", true, 160},
    {19, "Metalleigenschaft", "Metallic character:", true, 184},
    {20, "Häufigkeit", "Abundance in Earth's crust (ppm):", true, 208},
    {21, "Erste Ionisierungsenergie", "1st ionization energy (eV):", true, 232},
    {22, "Ionenradien", "Ionic radii (pm):", true, 256},
    {23, "HG", "Group:", true, 280},
    {24, "NG", "Old group name:", true, 304},
    {25, "Eigenschaft", "Characteristics", true, 328},
};

} // namespace

TElementDataWindow::TElementDataWindow(QWidget* owner) : TRefForm(QStringLiteral("TForm54"), owner) {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The panel covers the form below the menu bar, at the form's size at construction.
    Panel1->setGeometry(0, RefMenuBarHeight, width(), height() - RefMenuBarHeight);
    Panel1->setAutoFillBackground(true);

    const QFont valueFont = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    DBText1 = new QLabel(Panel1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(LeftLabelX, 24, 217, 33);
    DBText1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), FontPointsForPixels(19), fsBold));
    DBText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // DBText1 takes slot 0 of DBTexts, so the sheet entries start at slot 1.
    DBTexts << DBText1;
    // Each value column starts after the widest caption of its column (at its designed place when that is
    // far enough), so that no caption runs into its value or is cut.
    int valueX[2] = {LeftValueX, RightValueX};
    for (const SheetField& field : SheetFields) {
        const int labelX = field.Right ? RightLabelX : LeftLabelX;
        // Captions are measured with the panel font, which the caption labels use since no font is
        // set on them.
        const int captionWidth = QFontMetrics(Panel1->font()).horizontalAdvance(QString::fromUtf8(field.Caption));
        // Example: a right caption 230 px wide needs 376 + 230 + 6 = 612 > 572, so all right
        // values start at 612.
        valueX[field.Right] = std::max(valueX[field.Right], labelX + captionWidth + CaptionGap);
    }
    // Left values stop CaptionGap short of the right captions, right values SheetMargin short of
    // the form's edge; with valueX[0] = 184 the left width is 376 - 6 - 184 = 186.
    const int valueWidth[2] = {RightLabelX - CaptionGap - valueX[0], width() - SheetMargin - valueX[1]};
    for (const SheetField& field : SheetFields) {
        const int labelX = field.Right ? RightLabelX : LeftLabelX;
        auto* label = new QLabel(QString::fromUtf8(field.Caption), Panel1);
        // Each caption ends CaptionGap before its column's value, so a long caption is not cut
        // off.
        label->setGeometry(labelX, field.Top, valueX[field.Right] - CaptionGap - labelX, LineHeight);
        auto* value = new QLabel(Panel1);
        value->setObjectName(QStringLiteral("DBText%1").arg(field.Control));
        value->setGeometry(valueX[field.Right], field.Top, valueWidth[field.Right], LineHeight);
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        DBTexts << value;
    }
    bsSkinButton2 = AddCloseButton(Panel1, 316, 366);

    // The sheet only shows the record: nothing is ever written back.
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    FormCreate();
}

void TElementDataWindow::FormCreate() {
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, toQColor(SheetColor));
    Panel1->setPalette(palette);
    // Without an active table the sheet stays empty and no DataChange connection is made; nothing
    // here tries again later.
    if (!PeriodTable || !PeriodTable->Active()) return;
    QSqlTableModel* model = PeriodTable->Model();
    mapper_->setModel(model);
    mapper_->addMapping(DBText1, model->fieldIndex(QStringLiteral("Englisch")), "text");
    for (const SheetField& field : SheetFields)
        mapper_->addMapping(DBTexts[&field - SheetFields + 1], model->fieldIndex(QString::fromUtf8(field.Field)),
                            "text");
    connect(PeriodTable, &TTable::DataChange, this, &TElementDataWindow::ShowRecord);
    ShowRecord();
}

void TElementDataWindow::ShowRecord() {
    // RecNo counts from 1 and the mapper from 0, so record 1 is model row 0.
    if (PeriodTable && PeriodTable->Active()) mapper_->setCurrentIndex(PeriodTable->RecNo() - 1);
}

void TElementDataWindow::FormClose() {
    // Removes every connection from PeriodTable to this window, including the DataChange one made
    // in FormCreate.
    if (PeriodTable) disconnect(PeriodTable, nullptr, this, nullptr);
    ReleaseForm(this, ElementDataWindow);
}
