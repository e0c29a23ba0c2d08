// Scene blocks of the atom windows: shells, subshells and orbital boxes of one element, and the Bohr model.
#include <QString>

#include <cmath>

#include "painter/AtomState.h"
#include "painter/ScenePainter.h"
#include "reference/BohrModel.h"
#include "reference/ElectronConfig.h"
#include "reference/ShellsOrbitals.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

constexpr int ElectronRadiusPx = 4;

int Px(double x) {
    return WorldToPixelX(x);
}
int Py(double y) {
    return WorldToPixelY(y);
}

void LevelPen(TCanvas& c) {
    c.Pen.Color = clBlue;
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
}

void Level(TCanvas& c, WorldPoint from, WorldPoint to) {
    LevelPen(c);
    c.MoveTo(Px(from.x), Py(from.y));
    c.LineTo(Px(to.x), Py(to.y));
}

// A red electron with a black outline, centred on the world point; then the level pen again.
void Electron(TCanvas& c, WorldPoint p) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clRed;
    const int x = Px(p.x), y = Py(p.y);
    c.Ellipse(x - ElectronRadiusPx, y - ElectronRadiusPx, x + ElectronRadiusPx, y + ElectronRadiusPx);
    LevelPen(c);
}

void Text(TCanvas& c, int x, int y, const QString& text) {
    c.Brush.Style = bsClear;
    c.Font.Color = clBlack;
    c.TextOut(x, y, text);
}

// Start, end and divisor of a subshell level by its kind (s, p, d, f: 1, 3, 5, 7 boxes).
struct TLevelShape {
    double Start, End, Divisor;
};
TLevelShape LevelShape(int boxes) {
    switch (boxes) {
    case 1:
        return {2, 3, 3};
    case 3:
        return {3, 6, 7};
    case 5:
        return {6, 11, 11};
    default:
        return {11, 18, 15};
    }
}

void ShellView(TCanvas& c) {
    for (int n = 1; n <= ShellTotal; ++n) {
        const double y = 2.3 * n;
        Text(c, Px(1.5) - 15, Py(y) - 7, QString::number(n));
        Level(c, {1.5, y}, {18, y});
        for (int j = 1; j <= OrbitalElectrons[n]; ++j)
            Electron(c, {2 + 0.5 * (j - 1), y});
        if (OrbitalElectrons[n] > 0) Text(c, Px(18) + 5, Py(y) - 5, QString::number(OrbitalElectrons[n]));
    }
    Level(c, {1.5, 1}, {1.5, 17.5});
}

void OrbitalView(TCanvas& c) {
    for (int k = 1; k <= SubshellPositions; ++k) {
        const double y = k + 0.5;
        const TLevelShape s = LevelShape(Subshells[k].Boxes);
        Level(c, {s.Start, y}, {s.End, y});
        Text(c, Px(s.End) + 5, Py(y) - 8, QLatin1String(Subshells[k].Name));
        for (int j = 1; j <= OrbitalElectrons[k]; ++j)
            Electron(c, {s.Start + j * (s.End - s.Start) / s.Divisor, y});
    }
    Level(c, {1.5, 1}, {1.5, 19.5});
}

void SpinArrow(TCanvas& c, double x, double from, double to, TColor fill) {
    DrawArrow(false, false, c, x, x, from, to, 4, 8, fill, clBlack, 1, true, true, psSolid);
}

// Room between a row name and its colon: in the bold font the colon would touch the p and f of "2p", "4f".
constexpr int ColonGapPx = 1;

void PauliView(TCanvas& c) {
    for (int k = 1; k <= SubshellPositions; ++k) {
        const QString name = QLatin1String(Subshells[k].Name);
        const int x = Px(1), y = Py(k + 0.5) - 8;
        Text(c, x, y, name);
        Text(c, x + c.TextWidth(name) + ColonGapPx, y, QStringLiteral(":"));
    }
    const int rows = std::clamp(OrbitalCount, 0, SubshellPositions);
    for (int r = 1; r <= rows; ++r) {
        const double y = r + 0.1;
        const int boxes = std::clamp(OrbitalElectrons[r], 0, SpinCells / 2);
        for (int k = 1; k <= boxes; ++k) {
            const double x = 2.5 * (k - 1);
            for (int h = 1; h <= 2; ++h) {
                const double x1 = x + 2.1 + 0.95 * (h - 1);
                const double x2 = x + 2 + 0.95 * h;
                WorldQuad(c, {x1, y}, {x2, y}, {x2, y + 0.9}, {x1, y + 0.9}, clWhite, clBlack);
            }
            if (OrbitalTable[r][2 * k - 1] == 1) SpinArrow(c, x + 2.575, y + 0.1, y + 0.8, clBlue);
            if (OrbitalTable[r][2 * k] == 1) SpinArrow(c, x + 3.525, y + 0.8, y + 0.1, clGreen);
        }
    }
}

void OrbitalScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TShellsOrbitalsWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    LevelPen(c);
    c.Font.Style |= fsBold;
    if (form->RadioButton1->isChecked())
        ShellView(c);
    else if (form->RadioButton2->isChecked())
        OrbitalView(c);
    else
        PauliView(c);
    c.Font.Style &= ~fsBold;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
}

void BohrScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TBohrModelWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const int cx = Px(0), cy = Py(0);
    static const char* const Letters[] = {"K", "L", "M", "N", "O", "P", "Q"};
    c.Font.Style |= fsBold;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    for (int n = 0; n < ShellTotal; ++n) {
        const int r = TBohrModelWindow::ShellTable[n].RadiusPx;
        c.Ellipse(cx - r, cy - r, cx + r, cy + r);
        c.TextOut(cx + 2, cy - r - 17, QLatin1String(Letters[n]));
    }
    c.Font.Style &= ~fsBold;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clRed;
    if (!form->CheckBox1->isChecked()) {
        form->DrawBohrElectrons(c, frame.OriginX, frame.OriginY);
    } else {
        // A slot holds an electron when it has an orbit; its position may be 0 on either axis.
        for (int i = 1; i <= ElectronSlots; ++i) {
            if (ElectronRadius[i] == 0) continue;
            const int px = int(std::nearbyint(frame.OriginX + ElectronX[i] / ScaleX));
            const int py = int(std::nearbyint(frame.OriginY - ElectronY[i] / ScaleY));
            c.Ellipse(px - ElectronRadiusPx, py - ElectronRadiusPx, px + ElectronRadiusPx, py + ElectronRadiusPx);
        }
    }
    c.Brush.Style = bsClear;
}

} // namespace

QUARVELO_SCENE_BLOCK(43, {.Block = OrbitalScene})
QUARVELO_SCENE_BLOCK(47, {.Block = BohrScene})
