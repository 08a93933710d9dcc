// Placeholder until the content check lands.
