#pragma once
// The graph window's report page: one title band with the label "Graph" and the image of the graph, A4
// landscape. Never shown itself: the graph window fills QRImage1 and opens the report's preview, from which
// the user prints; afterwards the page releases itself.
#include <QDialog>
#include <QImage>
#include <QPointer>

class ReportPage;
struct ReportField;

class TForm24 : public QDialog {
    Q_OBJECT
public:
    // The image field, in report pixels.
    static constexpr int ImageLeft = 20;
    static constexpr int ImageTop = 60;
    static constexpr int ImageWidth = 1080;
    static constexpr int ImageHeight = 640;

    explicit TForm24(QWidget* parent = nullptr);
    ~TForm24() override;

    ReportPage* Rep;
    // The image's canvas: the graph window draws the plot into it.
    QImage QRImage1;

    // Opens the preview of the page; true when it was shown. The page releases itself afterwards.
    bool Preview();

    void RepBeforePrint();
    void RepAfterPreview();
};

extern QPointer<TForm24> Form24;
