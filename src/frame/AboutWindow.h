#pragma once
// The about box: program name and version, a short description, and OK.
#include <QDialog>
#include <QPointer>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

class TAboutWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignClientWidth = 422;
    static constexpr int DesignClientHeight = 485;

    explicit TAboutWindow(QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void FormKeyDown(int& key);
    void FormClose();

    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* bsSkinButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern QPointer<TAboutWindow> AboutWindow;
