#pragma once
// The graph window's report page: one title band with the label "Graph" and the image of the graph, A4
// landscape; the texts of the graph print as text over the image. Never shown itself: the graph window fills
// QRImage1 and opens the report's preview, from which the user prints; afterwards the page releases itself.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRectF>

#include <vector>

#include "analysis/GraphWindow.h"

class ReportPage;
struct ReportField;

class TGraphReportWindow : public QDialog {
    Q_OBJECT
public:
    // The image field, in report pixels.
    static constexpr int ImageLeft = 20;
    static constexpr int ImageTop = 60;
    static constexpr int ImageWidth = 1080;
    static constexpr int ImageHeight = 640;

    explicit TGraphReportWindow(QWidget* parent = nullptr);
    ~TGraphReportWindow() override;

    ReportPage* Rep;
    // The picture of the image field: the graph window puts the plot into it. The field keeps its shape.
    QImage QRImage1;

    // The plot and the texts of its picture (cells in picture pixels): the texts print as text over their
    // cells, which are cleared to the background in the picture.
    void SetPicture(const QImage& picture, const std::vector<GraphPictureText>& texts, const QColor& background);
    // Where the picture prints on the page and how much it is scaled there (set before printing).
    QRectF PictureRect() const { return pictureRect_; }

    // Opens the preview of the page; true when it was shown. The page releases itself afterwards.
    bool Preview();

    void RepBeforePrint();
    void RepAfterPreview();

private:
    std::vector<GraphPictureText> texts_;
    QRectF pictureRect_;
};

extern QPointer<TGraphReportWindow> GraphReportWindow;
