#pragma once
// Enters the third-party control layers' classes in the class registry (call
// before the first form is read; it registers the component layer too).
void RegisterControlsClasses();
