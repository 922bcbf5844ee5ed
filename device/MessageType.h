#pragma once

#include <cstdint>

// The byte that opens every frame payload.
namespace MessageType {
constexpr uint8_t kOutput = 0x01;          // output parameters, master volume and mute
constexpr uint8_t kOutputNoMute = 0x02;    // the same, master mute not announced (reply)
constexpr uint8_t kMixer = 0x10;           // mixer cells and sources
constexpr uint8_t kMixerReadBack = 0x11;   // mixer cells and sources (read-back reply)
constexpr uint8_t kEqBand = 0x20;          // one EQ band (one or two in a reply)
constexpr uint8_t kUpgrade = 0x23;         // firmware upgrade
constexpr uint8_t kHeartbeat = 0x40;
constexpr uint8_t kHeartbeatReply = 0x41;
constexpr uint8_t kSystem = 0x42;          // system switches, output reset/clear, preset delete
constexpr uint8_t kEqWide = 0x44;          // EQ reset, restore, bypass, EQ mode
constexpr uint8_t kPresetName = 0x45;
constexpr uint8_t kFactoryReset = 0x46;
constexpr uint8_t kPresetProgress = 0x48;
constexpr uint8_t kSceneBlock = 0x50;
constexpr uint8_t kSceneRequest = 0x51;
constexpr uint8_t kSceneAck = 0x53;
constexpr uint8_t kPreset = 0x5A;          // load or confirm a preset
constexpr uint8_t kDeviceInfo = 0x70;
constexpr uint8_t kSceneWrite = 0x90;      // start or end of a scene write
constexpr uint8_t kReadBack = 0xF0;        // read-back requests, end of a read-back step
}
