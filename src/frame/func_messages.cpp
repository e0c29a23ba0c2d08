/*
 * Builds message texts from MessageTable entries, turning each %f into a carriage return and
 * filling each %s with the next argument, then shows them through the message form's skinned
 * dialog, or a standalone one before that form exists. The With variants append reasons as further
 * lines, and the temperature check rejects values below absolute zero with the no-result message.
 */
#include "frame/func_messages.h"

#include "frame/ProgramGlobals.h"

namespace {
const QString LineBreakMarker = QStringLiteral("%f");
const QString ArgumentMarker = QStringLiteral("%s");

int showText(const QString& text, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx) {
    if (MessageWindow) return MessageWindow->bsSkinMessage1->MessageDlg(text, dlgType, buttons, helpCtx);
    // Before the message form exists the same box is shown without it.
    TbsSkinMessage message;
    return message.MessageDlg(text, dlgType, buttons, helpCtx);
}
} // namespace

void SplitMessage(QStringList& parts, const QString& text) {
    QString joined;
    for (const QString& line : text.split(LineBreakMarker))
        joined += u'\r' + line;
    // Appends to parts without clearing what it already holds.
    parts += joined.split(ArgumentMarker);
}

QString ComposeMessage(int index, const QStringList& args) {
    QStringList parts;
    SplitMessage(parts, MessageTable.value(index));
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        result += parts[i];
        // No argument follows the last part; a missing argument gives an empty text and surplus
        // ones are dropped.
        if (i + 1 < parts.size()) result += args.value(i);
    }
    return result;
}

void ShowMsg(int index, const QStringList& args, TMsgDlgType dlgType, int helpCtx) {
    AskMsg(index, args, dlgType, mbOK, helpCtx);
}

int AskMsg(int index, const QStringList& args, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx) {
    return showText(ComposeMessage(index, args), dlgType, buttons, helpCtx);
}

QString ComposeMessageWith(int index, const QStringList& args, const QStringList& reasons) {
    QString text = ComposeMessage(index, args);
    for (const QString& reason : reasons)
        text += u'\r' + reason;
    return text;
}

void ShowMsgWith(int index, const QStringList& args, const QStringList& reasons, TMsgDlgType dlgType) {
    showText(ComposeMessageWith(index, args, reasons), dlgType, mbOK, 0);
}

int AskMsgWith(int index, const QStringList& args, const QStringList& reasons, TMsgDlgType dlgType,
               TMsgDlgButtons buttons) {
    return showText(ComposeMessageWith(index, args, reasons), dlgType, buttons, 0);
}

void ShowNoResult(const QStringList& reasons, TMsgDlgType dlgType) {
    constexpr int NoResultMessage = 29; // "There is no result for these values."
    ShowMsgWith(NoResultMessage, {}, reasons, dlgType);
}

bool CelsiusTemperaturesPossible(std::initializer_list<double> celsius, TMsgDlgType dlgType) {
    constexpr int NoResultMessage = 29; // "There is no result for these values."
    for (const double t : celsius) {
        // Written as a negated >= so that a NaN also fails the check.
        if (!(t >= AbsoluteZeroCelsius)) {
            ShowMsg(NoResultMessage, {}, dlgType, 0);
            return false;
        }
    }
    return true;
}
