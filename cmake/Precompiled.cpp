// The source of the targets that make the precompiled headers the others start from.
