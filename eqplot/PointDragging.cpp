/*
 * Defines the shared drag flag; it starts false, with nothing held.
 */
#include "PointDragging.h"

bool point_dragging = false;
