/*
 * Answers a scenario's messages at once so it can play without the game: the ticket check writes
 * its count into an engine parameter and waits are cleared. A tap on the view releases a
 * custom-input wait.
 */
#include "novel/ui/DemoMessageReceiver.h"

#include "engine/core/Log.h"
#include "novel/Command.h"
#include "novel/Engine.h"
#include "novel/SendMessageCommand.h"
#include "novel/ui/NovelView.h"

namespace novel::ui {

DemoMessageReceiver::DemoMessageReceiver(Engine& engine, NovelView& view) : m_engine(engine) {
    m_tapped = view.tapped.Subscribe([this] { OnTap(); });
}

void DemoMessageReceiver::OnDoCommand(SendMessageCommand& command) {
    const std::string& name = command.name();
    if (name == "TicketCheck") {
        if (auto status = m_engine.TrySetParameter("num_ticket", Value(DemoTickets)); !status) {
            engine::Log::Warning("novel: TicketCheck: " + status.error().message);
        }
    } else if (name != "FlickCheckStart" && name != "FlickCheckEnd" && name != "TicketUse") {
        engine::Log::Info("novel: the demo does not answer the message '" + name + "'");
    }
}

void DemoMessageReceiver::OnWait(SendMessageCommand& command) { command.isWait = false; }

void DemoMessageReceiver::OnTap() {
    // The trigger is set only while WaitCustom is current, so an earlier tap cannot release a
    // later wait.
    const Command* waiting = m_engine.player().currentCommand();
    if (waiting && waiting->row().command == "WaitCustom") {
        m_engine.ui().SetCustomInputTrigger(true);
    }
}

}  // namespace novel::ui
