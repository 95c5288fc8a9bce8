#pragma once

#include <functional>
#include <string>

#include "novel/ui/Captions.h"

namespace engine {
class GameObject;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace novel {
class Backlog;
}

namespace novel::ui {

// The back log: a dark full-screen sheet with the pages read so far, oldest at the top, each
// with its speaker's name, in a list that scrolls; it opens scrolled to the newest page.
//
//   Backlog/Shade, Backlog/Title, Backlog/CloseButton,
//   Backlog/Viewport/Content/Entry0 … (each with Name and Text, and VoiceButton when the page
//   was voiced)
class BacklogView {
public:
    static constexpr float EntryFontSize = 34.0f;
    static constexpr float NameFontSize = 28.0f;
    static constexpr float ListWidth = 1400.0f;

    // `onPlayVoice` gets the index of an entry whose voice button was clicked.
    BacklogView(engine::GameObject& parent, std::function<void()> onClose,
                std::function<void(size_t index)> onPlayVoice = nullptr,
                const Captions& captions = {});

    // What a speaker's name shows as; null keeps the name as written.
    using NameFormatter = std::function<std::string(const std::string& nameText)>;

    // Fills the list from the model and shows the view.
    void Open(const Backlog& backlog, const NameFormatter& formatName = nullptr);
    void Close();
    bool isOpen() const;

    engine::GameObject& root() const { return *m_root; }
    engine::GameObject& content() const { return *m_content; }
    engine::ui::ScrollRect& scroll() const { return *m_scroll; }
    size_t entryCount() const { return m_entryCount; }

    // The height (canvas units) a text needs at the list's width: the words are laid out by an
    // estimate of glyph widths, so the list can be placed before it is first drawn.
    static float EstimateTextHeight(const std::string& text, float fontSize, float width);

private:
    void Fill(const Backlog& backlog, const NameFormatter& formatName);

    engine::GameObject* m_root;
    engine::GameObject* m_content;
    engine::ui::ScrollRect* m_scroll;
    std::function<void()> m_onClose;
    std::function<void(size_t)> m_onPlayVoice;
    size_t m_entryCount = 0;
};

}  // namespace novel::ui
