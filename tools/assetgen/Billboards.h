#pragma once
// The frontier's floating video billboard: a short looping advertisement
// for the Service, as numbered JPEG frames and a jingle that loops with it.
#include <string>

// Writes Textures/Billboards/frontier0000.jpeg ... and frontier.ogg.
bool writeBillboards(const std::string& root);
