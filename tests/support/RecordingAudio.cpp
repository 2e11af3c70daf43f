/*
 * Every channel call logs a line headed by the channel's number, then sets the state its getters
 * read back; channels are numbered in creation order.
 */
#include "support/RecordingAudio.h"

namespace quorvel {

bool RecordingAudio::Channel::load(const std::filesystem::path& f) {
    owner.log.push_back(std::to_string(number) + " load " + f.generic_string());
    playing = false;
    position = 0;
    // On failure the file is cleared, so playable() turns false.
    if (owner.failLoads) {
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
    // The log truncates to whole seconds (2.7 logs "seek 2"), while position keeps 2.7.
    owner.log.push_back(std::to_string(number) + " seek " + std::to_string(static_cast<int>(seconds)));
    position = seconds;
}

void RecordingAudio::Channel::setAttenuation(int centiDecibels) {
    owner.log.push_back(std::to_string(number) + " volume " + std::to_string(centiDecibels));
    attenuation = centiDecibels;
}

std::unique_ptr<AudioChannel> RecordingAudio::createChannel() {
    // The channel's number is its index in channels, starting at 0.
    auto channel = std::make_unique<Channel>(*this, static_cast<int>(channels.size()));
    channels.push_back(channel.get());
    return channel;
}

}  // namespace quorvel
