#pragma once
// One occlusion query of an object that can hide behind others. Each frame
// the owner reads the answer of the previous frame's query, then issues a
// new one around a cheap stand-in shape; no frame waits for the card.
#include <cstdint>

// Whether colour and depth writes stay on while a query counts: off around a
// stand-in shape, kept when the query measures the object's real drawing.
enum class QueryWrites { Off, Kept };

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

    // Around the shape counted; with QueryWrites::Off colour and depth
    // writes are off in between.
    void begin(QueryWrites writes = QueryWrites::Off);
    void end();

private:
    uint32_t name_ = 0;
    bool pending_ = false;
    bool answered_ = false;
    bool hidWrites_ = false;
    uint32_t samples_ = 0;
};
