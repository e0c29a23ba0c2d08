#pragma once
// What the two atom windows (shells and orbitals, Bohr model) share: they are reference windows whose picture the
// scene painter draws, like a simulation window's, from their painter number and their scene box.
#include <QRect>
#include <QString>

class AbPanel;
class PaintBox;
class QGroupBox;
class QListWidget;
class QWidget;

// A group box with the bold navy caption of the atom windows.
QGroupBox* MakeAtomGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);
// The element list: the 109 names in order of atomic number, bold, with the given item height.
QListWidget* MakeElementList(QWidget* parent, const QRect& bounds, int itemHeight);
// The scene box PaintBox2 in its panel; its paint draws the window's picture.
PaintBox* MakeAtomSceneBox(AbPanel* panel, const QRect& bounds);
