#include "platform/Audio.h"
#include "platform/Dialogs.h"

namespace quorvel {

DialogAnswer RecordingDialogs::message(const std::string& text, const std::string& title, DialogButtons buttons,
                                       DialogIcon icon) {
    shown.push_back({text, title, buttons, icon, false});
    // Queued answers are used front first, one per message.
    if (!answers.empty()) {
        const DialogAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    // Once the queue is empty, YesNo boxes answer Yes and all others Ok.
    return buttons == DialogButtons::YesNo ? DialogAnswer::Yes : DialogAnswer::Ok;
}

void RecordingDialogs::fatal(const std::string& text, const std::string& title) {
    // Recorded as a critical Ok box marked fatal; ended is set and the call returns so the test
    // can look.
    shown.push_back({text, title, DialogButtons::Ok, DialogIcon::Critical, true});
    ended = true;
}

bool RecordingAudio::Channel::load(const std::filesystem::path& f) {
    owner.log.push_back(std::to_string(number) + " load " + f.generic_string());
    // Playback and position reset before the outcome is known, so a failed load also leaves the
    // channel stopped at 0.
    playing = false;
    position = 0;
    if (owner.failLoads) {
        // With failLoads, the held file is cleared and nothing stays loaded.
        file.clear();
        return false;
    }
    file = f;
    return true;
}

void RecordingAudio::Channel::play() {
    owner.log.push_back(std::to_string(number) + " play");
    playing = true;
}

void RecordingAudio::Channel::stop() {
    owner.log.push_back(std::to_string(number) + " stop");
    playing = false;
}

void RecordingAudio::Channel::seek(double seconds) {
    // The log keeps whole seconds, truncated: seek(12.7) logs "seek 12" but stores 12.7.
    owner.log.push_back(std::to_string(number) + " seek " + std::to_string(static_cast<int>(seconds)));
    position = seconds;
}

void RecordingAudio::Channel::setAttenuation(int centiDecibels) {
    owner.log.push_back(std::to_string(number) + " volume " + std::to_string(centiDecibels));
    attenuation = centiDecibels;
}

std::unique_ptr<AudioChannel> RecordingAudio::createChannel() {
    // The channel's number is how many were made before it, so the first is 0. The owner keeps a
    // plain pointer while the caller owns the channel.
    auto channel = std::make_unique<Channel>(*this, static_cast<int>(channels.size()));
    channels.push_back(channel.get());
    return channel;
}

}  // namespace quorvel
