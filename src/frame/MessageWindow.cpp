#include "frame/MessageWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "platform/Fonts.h"
#include "platform/HelpSystem.h"

std::function<QAbstractButton*(QMessageBox& box)> MessageBoxHook;
QPointer<TMessageWindow> MessageWindow;

namespace {

constexpr int MessageFontPixels = 14;

struct ButtonDef {
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard; // NoButton: a button of our own with the text below
    const char* text;
    TModalResult result;
};

// In the order the buttons stand in the box.
constexpr ButtonDef ButtonDefs[] = {
    {mbYes, QMessageBox::Yes, nullptr, mrYes},
    {mbNo, QMessageBox::No, nullptr, mrNo},
    {mbOK, QMessageBox::Ok, nullptr, mrOk},
    {mbCancel, QMessageBox::Cancel, nullptr, mrCancel},
    {mbAbort, QMessageBox::Abort, nullptr, mrAbort},
    {mbRetry, QMessageBox::Retry, nullptr, mrRetry},
    {mbIgnore, QMessageBox::Ignore, nullptr, mrIgnore},
    {mbAll, QMessageBox::NoButton, "&All", mrAll},
    {mbNoToAll, QMessageBox::NoToAll, nullptr, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, nullptr, mrYesToAll},
    {mbHelp, QMessageBox::Help, nullptr, mrNone},
};

QString Caption(TMsgDlgType dlgType) {
    switch (dlgType) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

QMessageBox::Icon Icon(TMsgDlgType dlgType) {
    switch (dlgType) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// Messages mark line breaks with CR, LF, CR LF or LF CR; the box wants LF. The CR that every composed
// message starts with would only give an empty first line.
QString DisplayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (text.startsWith(u'\n')) text.remove(0, 1);
    return text;
}

} // namespace

QAbstractButton* ExecMessageBox(QMessageBox& box) {
    if (MessageBoxHook) return MessageBoxHook(box);
    box.exec();
    return box.clickedButton();
}

void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), DisplayText(text), QMessageBox::Ok);
    ExecMessageBox(box);
}

TbsSkinMessage::TbsSkinMessage(QObject* parent) : QObject(parent) {
    TextFont = QFont(MapFontFamily(QStringLiteral("Arial")));
    TextFont.setPixelSize(MessageFontPixels);
    TextFont.setBold(true);
    ButtonFont = QFont(MapFontFamily(QStringLiteral("Arial")));
    ButtonFont.setPixelSize(MessageFontPixels);
}

int TbsSkinMessage::MessageDlg(const QString& text, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx) {
    // The form holding this component is never shown: the box belongs to the window the user works in.
    QMessageBox box(Icon(dlgType), Caption(dlgType), DisplayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setFont(TextFont);
    std::vector<std::pair<QAbstractButton*, TModalResult>> results;
    for (const ButtonDef& def : ButtonDefs) {
        if (!(buttons & def.button)) continue;
        QAbstractButton* button = def.standard != QMessageBox::NoButton
                                      ? box.addButton(def.standard)
                                      : box.addButton(QString::fromLatin1(def.text), QMessageBox::YesRole);
        button->setFont(ButtonFont);
        results.emplace_back(button, def.result);
    }
    if (results.empty()) results.emplace_back(box.addButton(QMessageBox::Ok), mrOk);
    QAbstractButton* pressed = ExecMessageBox(box);
    if (pressed && pressed == box.button(QMessageBox::Help) && helpCtx != 0) HelpSystem::ShowContext(helpCtx);
    for (const auto& [button, result] : results)
        if (button == pressed) return result;
    return mrCancel;
}

TMessageWindow::TMessageWindow(QWidget* parent) : QDialog(parent), bsSkinMessage1(new TbsSkinMessage(this)) {
    setWindowTitle(QStringLiteral("FoMeldung"));
}
