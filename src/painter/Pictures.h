#pragma once
// Scene pictures of the program folder's Picts folder, read once and kept for the whole run.
#include <QImage>
#include <QString>

// The picture <ProgramDir>/Picts/<fileName>, read on first use; nullptr when it cannot be read (the
// caller skips it). A missing file is not looked for again until the cache is cleared.
const QImage* ScenePicture(const QString& fileName);
// Forget every picture read (tests; a changed program folder).
void ClearScenePictures();
