#pragma once
// The state of a pass that only renews occlusion queries over a finished
// depth buffer: unlit, untextured, unblended, and a hair in front of the
// depth already there, so an object counts against its own lit drawing.

// Saves the GL state it changes; endDepthQueryPass puts it back.
void beginDepthQueryPass();
void endDepthQueryPass();
