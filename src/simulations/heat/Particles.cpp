#include "simulations/heat/Particles.h"

#include <QColor>
#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <cmath>

void TParticleForm::OpenRunning(TSimRun& run, QPushButton* startButton) {
    openingRun_ = &run;
    startButton_ = startButton;
    startButton_->setText(TSimRun::StopCaption);
}

void TParticleForm::showEvent(QShowEvent* event) {
    TSimForm::showEvent(event);
    if (started_ || !openingRun_) return;
    started_ = true;
    openingRun_->Later([this] {
        startButton_->setText(TSimRun::StartCaption);
        openingRun_->Click();
    });
}

// ---------------------------------------------------------------- disc stamps

namespace {

// The stamp is drawn this far inside its scratch picture, so that nothing of it is clipped.
constexpr int StampMargin = 2;

} // namespace

const std::vector<TDiscStamps::TRun>& TDiscStamps::runs(int width, int height) {
    const auto key = std::make_pair(width, height);
    if (const auto found = stamps_.find(key); found != stamps_.end()) return found->second;
    QImage scratch(width + 2 * StampMargin, height + 2 * StampMargin, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    Canvas c(&scratch);
    c.Pen.Color = clWhite;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Ellipse(StampMargin, StampMargin, StampMargin + width, StampMargin + height);
    std::vector<TRun> runs;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if ((line[x] & 0xFFFFFFu) == 0) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < scratch.width() && (line[x] & 0xFFFFFFu) != 0)
                ++x;
            runs.push_back({y - StampMargin, left - StampMargin, x - StampMargin});
        }
    }
    return stamps_.emplace(key, std::move(runs)).first->second;
}

void TDiscStamps::Draw(QImage& picture, const TRect& box, TColor color) {
    const QColor qcolor = toQColor(color);
    const QImage::Format format = picture.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    if (!direct || qcolor.alpha() != 255 || box.Right <= box.Left || box.Bottom <= box.Top) {
        // What the stamps do not cover goes the long way.
        Canvas c(&picture);
        c.Pen.Color = color;
        c.Brush.Color = color;
        c.Brush.Style = bsSolid;
        c.Ellipse(box);
        return;
    }
    if (PictureRecords::Enabled() && !picture.isDetached()) {
        // As a canvas does: pixels of its own for the picture, and its notes go with them.
        const QImage shared = picture;
        picture.detach();
        PictureRecords::Copied(shared, picture);
    }
    const uint32_t pixel = qcolor.rgba();
    const int w = picture.width();
    const int h = picture.height();
    for (const TRun& run : runs(box.Width(), box.Height())) {
        const int y = box.Top + run.Row;
        if (y < 0 || y >= h) continue;
        const int left = std::max(box.Left + run.Left, 0);
        const int right = std::min(box.Left + run.Right, w);
        if (left >= right) continue;
        auto* line = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        std::fill(line + left, line + right, pixel);
    }
}
