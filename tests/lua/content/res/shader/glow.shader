{"name": "Kelp/Glow"}
