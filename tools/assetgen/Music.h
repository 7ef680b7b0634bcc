#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Composes, renders and encodes every music track under root/Music on
// worker threads, so the other assets can be made meanwhile.
class MusicJob {
public:
    explicit MusicJob(std::string root);
    ~MusicJob();
    MusicJob(const MusicJob&) = delete;
    MusicJob& operator=(const MusicJob&) = delete;

    void start();
    // Waits for the workers; false when any track failed.
    bool finish();

private:
    void work();

    std::string folder_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> ok_{true};
    std::vector<std::thread> workers_;
};
