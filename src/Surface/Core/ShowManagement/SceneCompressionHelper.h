#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>
#include <QString>
#include <atomic>

// Packs the scene files of a show store one at a time on the thread that owns it, so that
// the syscall thread can go on fetching scenes. The signals may be emitted from any thread.
class cSceneCompressionHelper : public QObject
{
    Q_OBJECT

public:
    // Scene files per target in a show: 500 scenes and the live state.
    static constexpr UWORD NUMBER_OF_SCENE_FILES = 501;

    explicit cSceneCompressionHelper(QObject* parent = nullptr);

    // Files handled since the archive started; NUMBER_OF_SCENE_FILES once all are done or
    // the archive was aborted. Written on the helper's thread, read on the syscall thread.
    UWORD GetCompressedSceneCount() const { return mCompressedSceneCount.load(); }
    // A new archive: no file handled and nothing failed yet.
    void Reset();
    // True when some file of this archive could not be packed or was missing.
    bool HasCompressionFailed() const { return mCompressionFailed.load(); }

signals:
    void CompressScene(QString fileName);
    void AbortSceneCompression();
    // A scene file that could not be written: it counts as handled, in order with the others.
    void SkipSceneCompression();

private slots:
    void PerformSceneCompression(QString fileName);
    void SceneCompressionAborted();
    void SceneCompressionSkipped();

private:
    void CountHandled();

    std::atomic<UWORD> mCompressedSceneCount{0};
    std::atomic<bool> mCompressionFailed{false};
};
