#pragma once
// The dialog "Coordinate values - Measure points": two points typed in for the graph window's measuring.
#include <QDialog>
#include <QPointer>

class QPushButton;
class TMaskEdit;

// The dialog was not left by a valid OK.
extern bool MeasureInputCancelled;

class TMeasurePointsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TMeasurePointsWindow(QWidget* parent = nullptr);
    ~TMeasurePointsWindow() override;

    void FormCreate();
    void BtnOKClick();
    void Btn_AbbruchClick();
    void FormClose();

    TMaskEdit* Ed_P1X = nullptr;
    TMaskEdit* Ed_P1Y = nullptr;
    TMaskEdit* Ed_P2X = nullptr;
    TMaskEdit* Ed_P2Y = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* Btn_Abbruch = nullptr;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closing_ = false;
};

extern QPointer<TMeasurePointsWindow> MeasurePointsWindow;
