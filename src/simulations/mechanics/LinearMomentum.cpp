#include "simulations/mechanics/LinearMomentum.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

#include "frame/MainWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TLinearMomentumWindow> LinearMomentumWindow;

namespace {

const WindowRegistrar registerLinearMomentumWindow(QStringLiteral("Impulssatz1"),
                                                   FormWindow(QStringLiteral("Principle of linear momentum "),
                                                              LinearMomentumWindow));

TSimFrameRow LinearMomentumWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 3;
    row.Caption = QStringLiteral("Principle of linear momentum ");
    row.HelpContext = 4000;
    row.ClientBox = 5;
    row.Panels = {QRect(32, 168, 332, 252), QRect(32, 75, 672, 88), QRect(372, 168, 332, 252), QRect(32, 424, 672, 60)};
    row.Scene = {2, 2, QRect(5, 5, 661, 76), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 30};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {4, QRect(584, 18, 75, 25)};
    row.UsesSimStopped = true;
    return row;
}

constexpr double TrackStart = -10;
constexpr double TrackEnd = 10;
constexpr double TrackLength = TrackEnd - TrackStart;
// The carts touch when their front wheels are this close.
constexpr double Contact = 0.8;
// Both carts together move 0.1 world units a pass, shared by their speeds.
constexpr double PassLength = 0.1;
constexpr int CollisionPauseMs = 10;
constexpr int LongestPauseMs = 200;

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

QString Speed(double v) {
    return ResultText(v, 2) + QStringLiteral(" m/s");
}

int RoundMs(double ms) {
    return int(std::nearbyint(ms));
}

} // namespace

TCollision ElasticCollision(double m1, double u1, double m2, double u2) {
    return {((m1 - m2) * u1 + 2 * m2 * u2) / (m1 + m2), ((m2 - m1) * u2 + 2 * m1 * u1) / (m1 + m2)};
}

double InelasticVelocity(double m1, double u1, double m2, double u2) {
    return (m1 * u1 + m2 * u2) / (m1 + m2);
}

TLinearMomentumWindow::TLinearMomentumWindow(QWidget* parent) : TSimForm(LinearMomentumWindowRow(), parent) {
    bsSkinButton1->setEnabled(false);
    BodyX1 = TrackStart;
    BodyX2 = TrackEnd;
    for (QScrollBar* bar : {Scr_V1, Scr_V2, Scr_M1, Scr_M2})
        connect(bar, &QScrollBar::valueChanged, this, [this] { Scr_V1Change(); });
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) ClearAfterLabels();
        });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.Order = TSimRun::PauseAfter;
    Run.Pause = [this] { return pause_; };
    Run.Finished = [this] { return phase_ == Done; };
    Run.Step = [this] { CollisionStep(); };
    Run.OnStart = [this] {
        ClearAfterLabels();
        BodyX1 = TrackStart;
        BodyX2 = TrackEnd;
        SetCollisionSettingsEnabled(false);
        bsSkinButton1->setEnabled(true);
        phase_ = Begin;
    };
    Run.OnFinish = [this] {
        // What the run ended with stays until a setting changes (or Origin, or the next Start): the velocities
        // after the collision once it has happened, none while the carts were still approaching.
        phase_ = Done;
        SetCollisionSettingsEnabled(true);
    };
    Scr_V1Change();
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {Scr_V1, Scr_V2, Scr_M1, Scr_M2, RadioButton1, RadioButton2};
    results.Live = {Label4,  Label6,  Label7,  Label8,  Label10, Label13, Label17,
                    Label18, Label26, Label27, Label20, Label21, Label23, Label24};
    SetResults(results);
}

void TLinearMomentumWindow::ClearAfterLabels() {
    showsAfter_ = false;
    SetText(Label26, QString());
    SetText(Label27, QString());
    ShowMomenta(Scr_V1->value() / 10.0, -(Scr_V2->value() / 10.0), false);
}

void TLinearMomentumWindow::ShowMomenta(double w1, double w2, bool after) {
    const double m1 = Scr_M1->value() / 10.0;
    const double m2 = Scr_M2->value() / 10.0;
    // A value that rounds to zero carries no sign.
    const auto signedText = [](double value) {
        const QString size = ResultText(std::abs(value), 2);
        return (value < 0 && size != ResultText(0, 2) ? QStringLiteral("-") : QString()) + size;
    };
    const QString moment = after ? QStringLiteral(" after collision:") : QStringLiteral(" before collision:");
    SetText(Label19, QStringLiteral("Momentum") + moment);
    SetText(Label22, QStringLiteral("Energy") + moment);
    SetText(Label20, QStringLiteral("p1 = ") + signedText(m1 * w1) + QStringLiteral(" kg·m/s"));
    SetText(Label21, QStringLiteral("p2 = ") + signedText(m2 * w2) + QStringLiteral(" kg·m/s"));
    SetText(Label23, QStringLiteral("E1 = ") + ResultText(0.5 * m1 * w1 * w1, 2) + QStringLiteral(" J"));
    SetText(Label24, QStringLiteral("E2 = ") + ResultText(0.5 * m2 * w2 * w2, 2) + QStringLiteral(" J"));
}

void TLinearMomentumWindow::Scr_V1Change() {
    const double v1 = Scr_V1->value() / 10.0;
    const double v2 = Scr_V2->value() / 10.0;
    const double m1 = Scr_M1->value() / 10.0;
    const double m2 = Scr_M2->value() / 10.0;
    SetText(Label4, ResultText(v1, 1) + QStringLiteral(" m/s"));
    SetText(Label6, QStringLiteral("-") + ResultText(v2, 1) + QStringLiteral(" m/s"));
    SetText(Label7, ResultText(m1, 1) + QStringLiteral(" kg"));
    SetText(Label8, ResultText(m2, 1) + QStringLiteral(" kg"));
    SetText(Label17, QStringLiteral("v1 = ") + ResultText(v1, 1) + QStringLiteral(" m/s"));
    SetText(Label18, QStringLiteral("v2 = -") + ResultText(v2, 1) + QStringLiteral(" m/s"));
    SetText(Label10, QStringLiteral("m1 = ") + ResultText(m1, 1) + QStringLiteral(" kg"));
    SetText(Label13, QStringLiteral("m2 = ") + ResultText(m2, 1) + QStringLiteral(" kg"));
    ClearAfterLabels();
    bsSkinButton1Click();
}

void TLinearMomentumWindow::bsSkinButton1Click() {
    ClearAfterLabels();
    SimStopped = true;
    bsSkinButton1->setEnabled(false);
    BodyX1 = TrackStart;
    BodyX2 = TrackEnd;
    DrawSimulation(Paintbox2);
}

void TLinearMomentumWindow::SetCollisionSettingsEnabled(bool Enabled) {
    SetControlsEnabled({Scr_V1, RadioButton1, Scr_V2, RadioButton2, Scr_M1, Scr_M2, CheckBox1}, {}, Enabled);
}

// Each cart moves its share of a pass by the size of its speed, in the direction of its own velocity; a
// cart at rest stays.
void TLinearMomentumWindow::SetShares(double w1, double w2) {
    SharedValue1 = w1;
    SharedValue2 = w2;
    const double sum = std::abs(w1) + std::abs(w2);
    const double s1 = sum > 0 ? TrackLength * std::abs(w1) / sum : 0;
    const double s2 = sum > 0 ? TrackLength - s1 : 0;
    const auto direction = [](double w) { return w > 0 ? 1.0 : w < 0 ? -1.0 : 0.0; };
    step1_ = direction(w1) * PassLength * s1 / TrackLength;
    step2_ = direction(w2) * PassLength * s2 / TrackLength;
}

void TLinearMomentumWindow::CollisionStep() {
    const double u1 = Scr_V1->value() / 10.0;
    const double u2 = -(Scr_V2->value() / 10.0);
    const double m1 = Scr_M1->value() / 10.0;
    const double m2 = Scr_M2->value() / 10.0;
    const bool repeated = CheckBox1->isChecked();

    if (phase_ == Begin) {
        BodyX1 = TrackStart;
        BodyX2 = TrackEnd;
        ClearAfterLabels();
        SetShares(u1, u2);
        phase_ = Approach;
    }

    if (phase_ == Approach) {
        BodyX1 += step1_;
        BodyX2 += step2_;
        pause_ = CollisionPauseMs;
        if (!Elastic() && repeated) {
            const double q = std::abs(SharedValue1) + std::abs(SharedValue2);
            pause_ = q < 10 ? 15 - RoundMs(q / 2) : q < 20 ? 20 - RoundMs(q / 2) : q < 30 ? 25 - RoundMs(q / 2) : 0;
        }
        DrawSimulation(Paintbox2);
        if (!(BodyX2 - Contact > BodyX1)) phase_ = Impact;
        return;
    }

    if (phase_ == Impact) {
        QApplication::beep();
        pause_ = 0;
        showsAfter_ = true;
        if (Elastic()) {
            const TCollision after = ElasticCollision(m1, u1, m2, u2);
            SetText(Label26, QStringLiteral("v1 = ") + Speed(after.W1));
            SetText(Label27, QStringLiteral("v2 = ") + Speed(after.W2));
            ShowMomenta(after.W1, after.W2, true);
            SetShares(after.W1, after.W2);
        } else {
            // Equal and opposite momenta, compared exactly on the slider positions.
            const bool atRest = Scr_M1->value() * Scr_V1->value() == Scr_M2->value() * Scr_V2->value();
            const double v = atRest ? 0 : InelasticVelocity(m1, u1, m2, u2);
            const QString sign = v >= 0 ? QString() : QStringLiteral("-");
            SetText(Label26, QStringLiteral("v1 = ") + sign + Speed(std::abs(v)));
            SetText(Label27, QStringLiteral("v2 = ") + sign + Speed(std::abs(v)));
            ShowMomenta(v, v, true);
            if (atRest) {
                phase_ = Done;
                return;
            }
            SetShares(v, v);
            const double ms = repeated ? RoundMs(10 / std::abs(v)) + 15 : std::abs(10.0 * RoundMs(1 / v)) + 10;
            pause_ = int(std::min<double>(ms, LongestPauseMs));
        }
        if (Elastic()) pause_ = CollisionPauseMs;
        phase_ = Separation;
        return;
    }

    if (phase_ == Separation) {
        // Cart 1 stays left of cart 2 at the right end, cart 2 right of cart 1 at the left end.
        const auto move = [](double& x, double step, double low, double high) {
            if (step > 0 && x < high) x = std::min(high, x + step);
            if (step < 0 && x > low) x = std::max(low, x + step);
            return (step > 0 && x < high) || (step < 0 && x > low);
        };
        const bool moving1 = move(BodyX1, step1_, TrackStart, TrackEnd - Contact);
        const bool moving2 = move(BodyX2, step2_, TrackStart + Contact, TrackEnd);
        DrawSimulation(Paintbox2);
        if (!moving1 && !moving2) EndPass();
        return;
    }
}

// The next pass of a repeated run begins by clearing them; a run done once keeps them.
void TLinearMomentumWindow::EndPass() {
    phase_ = CheckBox1->isChecked() ? Begin : Done;
}

void TLinearMomentumWindow::FormClose() {
    ReleaseForm(this, LinearMomentumWindow);
}
