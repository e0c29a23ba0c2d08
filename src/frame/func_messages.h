#pragma once
// The numbered messages: "%f" in a message is a line break, each "%s" takes the next argument.
#include <QString>
#include <QStringList>

#include <initializer_list>

#include "frame/MessageWindow.h"

// Adds the pieces of text to parts: every "%f" becomes a CR (and the text gains one at its start),
// then the text is cut at every "%s"; n markers give n + 1 pieces.
void SplitMessage(QStringList& parts, const QString& text);
// Message index of MessageTable with its markers filled: arguments beyond the markers are ignored,
// markers beyond the arguments stay empty; an index outside the table gives an empty text.
QString ComposeMessage(int index, const QStringList& args);

// Message index in the message box with an OK button.
void ShowMsg(int index, const QStringList& args, TMsgDlgType dlgType, int helpCtx);
// Message index with the given buttons; returns the modal result of the pressed one.
int AskMsg(int index, const QStringList& args, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx);

// Message index followed, on lines of their own, by what made it so or what is needed.
QString ComposeMessageWith(int index, const QStringList& args, const QStringList& reasons);
void ShowMsgWith(int index, const QStringList& args, const QStringList& reasons, TMsgDlgType dlgType);
int AskMsgWith(int index, const QStringList& args, const QStringList& reasons, TMsgDlgType dlgType,
               TMsgDlgButtons buttons);
// "There is no result for these values." with the inputs out of range ("n must be at least 1."): every window that
// refuses its inputs says which.
void ShowNoResult(const QStringList& reasons, TMsgDlgType dlgType = mtError);

// Absolute zero in °C: no temperature lies below it.
constexpr double AbsoluteZeroCelsius = -273.15;
// True when every temperature (°C) lies at or above absolute zero; otherwise shows message 29.
bool CelsiusTemperaturesPossible(std::initializer_list<double> celsius, TMsgDlgType dlgType = mtInformation);
