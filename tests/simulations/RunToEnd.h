#pragma once
// Test helper of the animated windows: runs a window's Start button to the end without pauses.
#include <QPushButton>

#include <functional>

#include "simulations/SimRun.h"

// Runs the loop of the window's Start button; each() sees every step and may click Stop. Returns the steps.
template <class TForm> int RunToEnd(TForm* form, TSimRun& run, const std::function<void()>& each = {}) {
    run.PauseMs = 0;
    int steps = 0;
    const auto step = run.Step;
    run.Step = [&] {
        step();
        ++steps;
        if (each) each();
    };
    form->Btn_Sim->click();
    run.Step = step;
    return steps;
}
