// WebCamRenderer: marks the object that shows the camera picture; it has no behaviour of its own.
#pragma once
#include "engine/scene/component.h"

class WebCamRenderer : public engine::Component {};
