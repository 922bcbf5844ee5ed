#pragma once

// Set while a graph point or a Q handle is held; it suspends the hover
// selection. GUI thread only.
extern bool point_dragging;
