#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

class DownloadProgressView;

// The download progress panel's model: a progress rate (0..1) and a file index and count,
// followed by its view.
class DownloadProgressController : public engine::Component {
public:
    // Configured: the panel's view, borrowed from the same scene.
    DownloadProgressView* m_progressUI = nullptr;

    // Wires the view to the three values.
    void Initialized();

    float progress() const { return m_progressReactiveProperty.value(); }
    void SetProgress(float rate) { m_progressReactiveProperty.SetValue(rate); }
    int fileIndex() const { return m_fileIndexReactiveProperty.value(); }
    void SetFileIndex(int index) { m_fileIndexReactiveProperty.SetValue(index); }
    int fileNum() const { return m_fileNumReactiveProperty.value(); }
    void SetFileNum(int count) { m_fileNumReactiveProperty.SetValue(count); }
    // The panel is shown.
    bool isDisp() const;

    rx::Observable<float> OnChangeProgressAsObservable() {
        return m_progressReactiveProperty.AsObservable();
    }
    rx::Observable<int> OnChangeFileIndexAsObservable() {
        return m_fileIndexReactiveProperty.AsObservable();
    }
    rx::Observable<int> OnChangeFileNumAsObservable() {
        return m_fileNumReactiveProperty.AsObservable();
    }

    void Open();
    void Close();

private:
    rx::ReactiveProperty<float> m_progressReactiveProperty{0.0f};
    rx::ReactiveProperty<int> m_fileIndexReactiveProperty{0};
    rx::ReactiveProperty<int> m_fileNumReactiveProperty{0};
};

}  // namespace game
