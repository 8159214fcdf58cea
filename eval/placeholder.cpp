// Placeholder until the folder has sources; delete it then.
