// A header of the platform's core.
