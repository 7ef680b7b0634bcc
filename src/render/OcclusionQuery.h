#pragma once
// One occlusion query of an object that can hide behind others. Each frame
// the owner reads the answer of the previous frame's query, then issues a
// new one around a cheap stand-in shape; no frame waits for the card.
#include <cstdint>

class OcclusionQuery {
public:
    OcclusionQuery() = default;
    ~OcclusionQuery();
    OcclusionQuery(const OcclusionQuery&) = delete;
    OcclusionQuery& operator=(const OcclusionQuery&) = delete;

    // Whether the driver has the occlusion-query extension.
    static bool supported();
    // Creates the query object (needs the occlusion-query extension); false
    // when it cannot.
    bool create();
    void destroy();
    bool valid() const { return name_ != 0; }

    // Picks up the previous query's sample count if the card has it ready;
    // otherwise the answer before stays. Returns the current answer.
    uint32_t readPrevious();
    uint32_t samples() const { return samples_; }
    // Whether any answer has arrived since create().
    bool answered() const { return answered_; }

    // Around the stand-in shape: colour and depth writes are off in between.
    void begin();
    void end();

private:
    uint32_t name_ = 0;
    bool pending_ = false;
    bool answered_ = false;
    uint32_t samples_ = 0;
};

// The play view's query protocol for one object: reads the answer of the
// query issued last frame into visibleSamples (a query never issued has no
// answer, and the count stays) and tells whether the object is drawn this
// frame. Makes the query on first use. Without counting, always drawn.
bool shownThisFrame(OcclusionQuery& query, int& visibleSamples, bool counting);
