#pragma once

// Hints (tooltips) in the program's own look: the list colours and bold "Courier New".
namespace BalloonHints {

// Call once after the application object exists; every tooltip shown afterwards takes the look.
void install();

}
