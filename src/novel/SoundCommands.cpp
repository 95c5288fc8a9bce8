// Music, sound effects and ambience.
//   Bgm Arg1 file, Arg2 fade-in seconds        StopBgm Arg1 fade-out seconds
//   Se Arg1 file                               StopSe
//   Ambience Arg1 file, Arg2 fade-in seconds   StopAmbience Arg1 fade-out seconds
//   StopVoice
// Voices come with text rows (the Voice column).

#include "novel/CommandTable.h"
#include "novel/Engine.h"

namespace novel {

namespace {

using base::Error;
using Channel = SoundSink::Channel;

// Starts a sound on one channel. Looping sounds are also noted in the engine as the channel's
// current music; one-shot sounds are not.
class PlayCommand : public Command {
public:
    PlayCommand(const ScriptRow& row, Channel channel, bool loop, float fade)
        : Command(row), m_channel(channel), m_loop(loop), m_fade(fade) {}

    void Execute(Engine& engine) override {
        // Skipping drops one-shot effects but keeps what loops on.
        if (!m_loop && engine.isSkipping()) return;
        // While skipping, a loop starts with no fade: a row asking for 2 seconds gets 0.
        engine.sound().Play(m_channel, row().arg(1), m_loop, engine.isSkipping() ? 0.0f : m_fade);
        if (m_loop) engine.SetCurrentMusic(m_channel, row().arg(1));
    }
    void CollectReferences(CommandReferences& references) const override {
        references.assets.push_back(row().arg(1));
    }

private:
    Channel m_channel;
    bool m_loop;
    float m_fade;
};

// Stops one channel, with the fade cut to 0 while skipping.
class StopCommand : public Command {
public:
    StopCommand(const ScriptRow& row, Channel channel, float fade)
        : Command(row), m_channel(channel), m_fade(fade) {}

    void Execute(Engine& engine) override {
        engine.sound().Stop(m_channel, engine.isSkipping() ? 0.0f : m_fade);
        // The empty name clears what PlayCommand noted for this channel, so a stopped loop no
        // longer counts as current.
        engine.SetCurrentMusic(m_channel, {});
    }

private:
    Channel m_channel;
    float m_fade;
};

// Channel and loop are template parameters so that each instantiation is a plain function with the
// signature the command table takes, needing no captured state.
template <Channel channel, bool loop>
base::Result<std::unique_ptr<Command>> CreatePlay(const ScriptRow& row,
                                                  const SourceLocation& where) {
    if (row.arg(1).empty()) {
        // The name comes from the row because Bgm, Se and Ambience share this function.
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": " + row.command + " needs a file in Arg1");
    }
    auto fade = NumberArgument(row, 2, 0.0f, where);
    if (!fade) return fade.error();
    return std::unique_ptr<Command>(std::make_unique<PlayCommand>(row, channel, loop, *fade));
}

template <Channel channel>
base::Result<std::unique_ptr<Command>> CreateStop(const ScriptRow& row,
                                                  const SourceLocation& where) {
    // The fade sits in Arg1 here, not Arg2 as in CreatePlay, because a stop names no file.
    auto fade = NumberArgument(row, 1, 0.0f, where);
    if (!fade) return fade.error();
    return std::unique_ptr<Command>(std::make_unique<StopCommand>(row, channel, *fade));
}

}  // namespace

// The loop flag chosen here also decides skipping: Bgm and Ambience still start during fast
// forward, while Se is dropped.
void AddSoundCommands(CommandTable& table) {
    table.Add("Bgm", &CreatePlay<Channel::Music, true>);
    table.Add("StopBgm", &CreateStop<Channel::Music>);
    table.Add("Se", &CreatePlay<Channel::SoundEffect, false>);
    table.Add("StopSe", &CreateStop<Channel::SoundEffect>);
    table.Add("Ambience", &CreatePlay<Channel::Ambience, true>);
    table.Add("StopAmbience", &CreateStop<Channel::Ambience>);
    table.Add("StopVoice", &CreateStop<Channel::Voice>);
}

}  // namespace novel
