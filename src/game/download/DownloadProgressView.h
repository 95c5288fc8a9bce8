#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine {
class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DownloadProgressController;

// The download progress panel: a caption, an explanation, a bar and a percentage. The bar and
// the text follow the controller's values; a rate of 1 or more shows a full bar and "100".
class DownloadProgressView : public engine::Component {
public:
    // Configured, borrowed from the panel's own tree. The panel defaults to this object.
    DownloadProgressController* m_controller = nullptr;
    engine::ui::Slider* m_slider = nullptr;
    engine::ui::Text* m_textCaption = nullptr;
    engine::ui::Text* m_textExplain = nullptr;
    engine::ui::Text* m_textProgress = nullptr;
    engine::GameObject* m_panel = nullptr;

    // Remembers the panel and follows the controller's progress, file index and file count.
    void Initialized();
    // Sets the caption and the explanation and shows the panel.
    void Open();
    void Close();
    bool isOpen() const;

    void SetProgress(float rate);
    void SetFileNum(int current, int max);
    void SetSliderValue(float rate);
    // The rate as a whole percentage, truncated: 0.999 → 99, 1 and above → 100.
    void SetTextProgress(float rate);
    void SetTextFileNum(int current, int max);

    static int PercentOf(float rate);

private:
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
