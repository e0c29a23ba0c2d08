#pragma once
// A report of numbered rows made page by page on demand, as the long list prints are; the print tests drive it.
// row is the number of the row being made; each layout (the preview's, the print's) starts at the first row.
#include "platform/ReportPage.h"

inline void SetUpRowReport(ReportPage& report, int& row, int rows) {
    report.Detail.Height = 20;
    ReportField rowField;
    rowField.Name = QStringLiteral("row");
    report.Detail.Fields.push_back(rowField);
    row = 0;
    report.BeforePrint = [&row] { row = 0; };
    report.NeedData = [&row, rows] { return row++ < rows; };
    report.SeekData = [&row](qint64 first) { row = int(first); };
}
