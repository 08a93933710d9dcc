// Placeholder until the JSON field reflector lands.
