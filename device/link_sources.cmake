# Transport, commands and the worker; the tavro_link target is defined here.
