#pragma once
// Shared set-up of the tests of the measured-value tool windows: the program folder in a temporary directory
// with its Global.ini, message boxes recorded and answered with answer_, file messages recorded, the window's
// file dialogs answered with chosenFile_, and small file and list helpers. A test class derives from it next to
// QObject and calls SetUp/TearDown/Reset from initTestCase/cleanupTestCase/init.
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"

using FileDialogHookFn = std::function<QString(const QString& title, bool save)>;

// File messages go through a plain function pointer, so they are kept outside the fixture.
inline QStringList FileMessages;

inline void CatchFileMessage(const QString& text) {
    FileMessages << text;
}

// Lets the forms released by close() go.
inline void FlushReleases() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline QByteArray Bytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes the bytes and, when size is larger, makes the file that long without writing the rest (a sparse file
// stands for a huge one).
inline void Write(const QString& name, const QByteArray& bytes, qint64 size) {
    Write(name, bytes);
    if (size > bytes.size()) QVERIFY(QFile::resize(name, size));
}

// What a damaged value file holds: random bytes with a NUL among them, or a good text saved in UTF-16.
inline QByteArray RandomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    bytes[size / 2] = '\0';
    return bytes;
}

inline QByteArray Utf16Bytes(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

inline QStringList Lines(const QListWidget* box) {
    QStringList lines;
    for (int i = 0; i < box->count(); ++i)
        lines << box->item(i)->text();
    return lines;
}

class TToolWindowFixture {
protected:
    // dialogHook: the window's file dialog hook, answered with chosenFile_.
    void SetUp(FileDialogHookFn& dialogHook) {
        QVERIFY(dir_.isValid());
        ProgramDir = dir_.path();
        globalIni_ = std::make_unique<IniFile>(dir_.filePath(QStringLiteral("Global.ini")));
        GlobalIni = globalIni_.get();
        BuildMessageTable();
        CreateSharedBitmaps();
        GraphMainColor = clWhite;
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages_ << box.text();
            if (QAbstractButton* b = box.button(answer_)) return b;
            return box.buttons().value(0);
        };
        ShowFileMessage = CatchFileMessage;
        dialogHook = [this](const QString& title, bool) {
            dialogTitles_ << title;
            return chosenFile_;
        };
    }

    void TearDown(FileDialogHookFn& dialogHook) {
        MessageBoxHook = nullptr;
        ShowFileMessage = ShowPlainFileMessage;
        dialogHook = nullptr;
        FreeSharedBitmaps();
        GlobalIni = nullptr;
    }

    // Before each test: nothing recorded, dialogs answered Yes, decimal point, linear axes.
    void Reset() {
        messages_.clear();
        dialogTitles_.clear();
        FileMessages.clear();
        answer_ = QMessageBox::Yes;
        chosenFile_.clear();
        DecimalComma = false;
        ResolutionMode = 3;
        NonLinearAxes = false;
    }

    QTemporaryDir dir_;
    std::unique_ptr<IniFile> globalIni_;
    QStringList messages_;
    // The titles of the file dialogs shown, in order.
    QStringList dialogTitles_;
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
    QString chosenFile_;
};
