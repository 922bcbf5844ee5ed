#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <memory>

class SimDevice;

// The simulated device's side of a firmware upgrade, with what it took in.
// Read and change it under SimDevice::lock() while a transport runs.
struct SimUpgrade {
    static constexpr int kBlockSize = 128;

    // A firmware file of `size` bytes in which neighbouring blocks differ.
    static QByteArray test_image(int size, int seed)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
        return bytes;
    }

    // The file as the device takes it in: its last block filled with FF.
    static QByteArray padded(const QByteArray& file)
    {
        const int rest = file.size() % kBlockSize;
        return rest == 0 ? file : file + QByteArray(kBlockSize - rest, '\xFF');
    }

    // The stages after which the device can fall silent.
    enum Stage { kNever, kAfterStart, kAfterCount, kAfterBlock, kAfterEnd };

    // Faults on demand.
    Stage silent_after = kNever;
    int silent_block = -1;          // with kAfterBlock: the block not followed by a request
    int silent_times = -1;          // answers swallowed at that stage; negative: every one
    int count_offset = 0;           // added to the block count the device echoes
    bool request_past_count = false;  // after the last data block, asks for the count + 1
    int repeat_block = -1;          // the request for this block comes twice

    // What the device saw.
    int starts = 0;                 // 23 01 00 01
    int ends = 0;                   // 23 01 01 BB
    int installs = 0;               // 23 01 02 AA
    QList<int> counts;              // every count announced by 23 02
    QList<int> blocks;              // the index of every block frame, in order
    int malformed_blocks = 0;       // block frames of another length
    QByteArray image;               // the data blocks 0 .. count-1 placed by index
    QByteArray closing_block;       // the block of index count
    bool in_upgrade_mode = false;
};

// Answers the upgrade commands (message type 0x23) as the device does:
//   23 01 00 01       enter upgrade mode: 23 01 00 02
//   23 02 hi lo       the block count: echoed, then the request for block 0
//   23 03 hi lo 00 +128  a block: the request for the next block, none after
//                     the closing block (index = count)
//   23 01 01 BB       leave upgrade mode: 23 01 01 BB
//   23 01 02 AA       install: no answer
class SimUpgradeResponder {
public:
    static std::shared_ptr<SimUpgrade> install(SimDevice& device);
};
