// A header of the controls.
