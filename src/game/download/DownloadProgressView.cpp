/*
 * Turns the controller's values into what the panel shows. Initialized subscribes to the rate and
 * the two file values, and each delivery ends in the bar and the one progress text, so the latest
 * change decides whether a percentage or a file count is visible. Widgets that were not configured
 * are skipped.
 */
#include "game/download/DownloadProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/download/DownloadProgressController.h"

namespace game {
namespace {

// Without a text table the result is an empty string, so the labels go blank and nothing fails.
std::string TextOf(const char* key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

float Clamp01(float rate) {
    if (!(rate > 0.0f)) return 0.0f;  // also NaN
    return std::min(rate, 1.0f);
}

}  // namespace

void DownloadProgressView::Initialized() {
    if (!m_panel) m_panel = &gameObject();
    // Drops earlier subscriptions so that a second call does not redraw twice per change. This
    // happens before the null check, so a view without a controller stops following the old one.
    m_subscriptions.Clear();
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeProgressAsObservable().Subscribe(
        [this](float rate) { SetProgress(rate); });
    // Only changes of the file values redraw: their starting zeros would otherwise replace the
    // percentage with "0 / 0".
    auto onFileChange = [this](bool& first) {
        if (first) {
            first = false;
            return;
        }
        SetFileNum(m_controller->fileIndex(), m_controller->fileNum());
    };
    // Each subscription holds its own `first` flag, because each property delivers its starting
    // value separately.
    m_subscriptions += m_controller->OnChangeFileIndexAsObservable().Subscribe(
        [onFileChange, first = true](int) mutable { onFileChange(first); });
    m_subscriptions += m_controller->OnChangeFileNumAsObservable().Subscribe(
        [onFileChange, first = true](int) mutable { onFileChange(first); });
}

void DownloadProgressView::Open() {
    if (m_textCaption) m_textCaption->SetText(TextOf("Network-DownloadProgressCaption"));
    if (m_textExplain) m_textExplain->SetText(TextOf("Network-DownloadProgressExplain"));
    if (m_panel) m_panel->SetActive(true);
}

void DownloadProgressView::Close() {
    if (m_panel) m_panel->SetActive(false);
}

bool DownloadProgressView::isOpen() const { return m_panel && m_panel->activeSelf(); }

void DownloadProgressView::SetProgress(float rate) {
    SetSliderValue(rate);
    SetTextProgress(rate);
}

void DownloadProgressView::SetFileNum(int current, int max) {
    // A count of 0 gives an empty bar and avoids a division by zero; 1 of 4 gives 0.25.
    SetSliderValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
    SetTextFileNum(current, max);
}

void DownloadProgressView::SetSliderValue(float rate) {
    // Silent moves the bar without notifying the slider's listeners, since this is not player
    // input.
    if (m_slider) m_slider->SetNormalizedValue(Clamp01(rate), engine::ui::Slider::Notify::Silent);
}

int DownloadProgressView::PercentOf(float rate) {
    return static_cast<int>(std::trunc(Clamp01(rate) * 100.0f));
}

void DownloadProgressView::SetTextProgress(float rate) {
    if (!m_textProgress) return;
    m_textProgress->SetText(External::StringFormat::Format(
        TextOf("Network-DownloadProgressRateFormat"), PercentOf(rate)));
}

void DownloadProgressView::SetTextFileNum(int current, int max) {
    if (!m_textProgress) return;
    m_textProgress->SetText(External::StringFormat::Format(
        TextOf("Network-DownloadProgressFileNumFormat"), current, max));
}

}  // namespace game
