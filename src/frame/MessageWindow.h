#pragma once
// The hidden message form: it holds the program's message box, through which ShowMsg and AskMsg
// show the numbered messages. Also the plain message box used before that form exists.
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QMessageBox;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// A set of buttons: combine with |.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using TMsgDlgButtons = unsigned;

// The answer of a modal box.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Every message box of this unit runs through ExecMessageBox. When MessageBoxHook is set it is called
// instead of exec() with the prepared box and returns the button to count as pressed (null: box closed).
extern std::function<QAbstractButton*(QMessageBox& box)> MessageBoxHook;
QAbstractButton* ExecMessageBox(QMessageBox& box);

// The plain message box: the text, an OK button, the application's name as caption.
void ShowMessage(const QString& text);

// The skinned message dialog component.
class TbsSkinMessage : public QObject {
    Q_OBJECT
public:
    explicit TbsSkinMessage(QObject* parent = nullptr);
    // Shows the text modally with the given buttons; returns the modal result of the pressed button
    // (mrCancel when the box is closed without one). helpCtx names the help topic of the Help button.
    int MessageDlg(const QString& text, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx);

    QFont TextFont;
    QFont ButtonFont;
};

class TMessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit TMessageWindow(QWidget* parent = nullptr);

    TbsSkinMessage* bsSkinMessage1;
};

// Created by the program entry after the main window; never shown.
extern QPointer<TMessageWindow> MessageWindow;
